// A program's compile and link are sent when it is made and checked later, so a renderer can
// make them all before it waits for the driver; what went wrong still names the program and
// its stage.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "headless/EglContext.h"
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

}  // namespace
