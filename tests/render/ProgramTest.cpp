// A program's compile and link are sent when it is made and checked later, so a renderer can
// make them all before it waits for the driver; what went wrong still names the program and
// its stage. Whether the driver is done can be asked without waiting: a fence after what was
// sent, and the program's own completion where the driver compiles in parallel.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "headless/EglContext.h"
#include "render/gl/Fence.h"
#include "render/gl/Program.h"

namespace {

constexpr const char* kVertex = R"(#version 300 es
void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
)";
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 colour;
void main() { colour = vec4(1.0); }
)";
constexpr const char* kBrokenFragment = R"(#version 300 es
precision mediump float;
out vec4 colour;
void main() { colour = undeclared; }
)";

class ProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { context = std::make_unique<headless::EglContext>(); }
    static void TearDownTestSuite() { context.reset(); }
    static inline std::unique_ptr<headless::EglContext> context;
};

TEST_F(ProgramTest, AProgramIsCheckedAfterItIsMadeAndOnlyOnce) {
    render::gl::Program program("plain", kVertex, kFragment);
    EXPECT_NO_THROW(program.check());
    EXPECT_NO_THROW(program.check());
    EXPECT_NE(program.id(), 0u);
}

TEST_F(ProgramTest, AStageThatDoesNotCompileIsNamedWhenChecked) {
    std::optional<render::gl::Program> program;
    ASSERT_NO_THROW(program.emplace("broken", kVertex, kBrokenFragment)) << "made, not yet asked";
    try {
        program->check();
        FAIL() << "no error";
    } catch (const render::gl::GlError& e) {
        EXPECT_NE(std::string(e.what()).find("broken fragment shader does not compile"),
                  std::string::npos)
            << e.what();
    }
}

// Asks until the answer is yes, for a second at most, without ever waiting on the driver.
template <typename Ask>
bool becomesTrue(Ask ask) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!ask()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(ProgramTest, AFenceAfterSentProgramsIsPassedWithoutBeingWaitedFor) {
    render::gl::Program program("plain", kVertex, kFragment);
    render::gl::Fence fence;
    // No glFinish: the fence must reach the GPU by itself (it is flushed when made).
    EXPECT_TRUE(becomesTrue([&] { return fence.passed(); }));
    EXPECT_TRUE(fence.passed()) << "stays passed";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_NO_THROW(program.check());
}

TEST_F(ProgramTest, WhereTheDriverCompilesInParallelAProgramSaysWhenItIsDone) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions || !std::strstr(extensions, "GL_KHR_parallel_shader_compile"))
        GTEST_SKIP() << "this driver compiles in turn";
    render::gl::Program program("plain", kVertex, kFragment);
    EXPECT_TRUE(becomesTrue([&] { return program.finished(); }));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the question is one it knows";
    program.check();
    EXPECT_TRUE(program.finished()) << "checked is done";
}

}  // namespace
