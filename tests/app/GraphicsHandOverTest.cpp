/*
 * Checks that the tool itself stays free of graphics libraries and hands play and render over to
 * programs of their own beside it. One test reads what ldd lists for the three programs. The cases
 * after it run the drawing commands through the tool and expect the other program's output and
 * exit status to come back. The last test runs a copy of the tool with no graphics programs next
 * to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/ChildProcess.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The two paths below are made from kTool, so it has to stay defined before them: globals in one
// source file are initialised in order.
const fs::path kTool = SKYSTACK_BINARY;
const fs::path kPlayProgram = kTool.parent_path() / "skystack-play";
const fs::path kRenderProgram = kTool.parent_path() / "skystack-render";

// The window, audio and display libraries among the shared libraries `ldd` says a program
// loads, one line each.
std::vector<std::string> graphicalLibraries(const fs::path& program) {
    const std::string listed = testing_support::runToEnd({"ldd", program.string()});
    // libc shows that ldd really listed something. Without this check a failed ldd would give an
    // empty list and look like a program without graphics libraries.
    EXPECT_THAT(listed, HasSubstr("libc.so")) << "ldd listed nothing: " << listed;
    std::vector<std::string> found;
    for (const std::string& line : testing_support::linesOf(listed)) {
        // A line is kept once for each name it contains, so these names should not overlap. The
        // dot in "libGL." matters: it matches libGL.so but not libGLESv2, which "libGLES" already
        // finds, nor libGLdispatch, which would break the exact list expected of the render
        // program.
        for (const char* library :
             {"libSDL", "libEGL", "libGLES", "libGLX", "libGL.", "libX11", "libxcb", "libwayland",
              "libpulse", "libasound", "libdrm", "libgbm", "libdbus"}) {
            if (line.find(library) != std::string::npos) found.push_back(line);
        }
    }
    return found;
}

TEST(GraphicsHandOver, TheToolLoadsNoWindowAudioOrDisplayLibraryAndPicturesOnlyTheDisplays) {
    EXPECT_THAT(graphicalLibraries(kTool), ::testing::IsEmpty());
    // They are all in the play program: the list above names what it really loads.
    const std::vector<std::string> playing = graphicalLibraries(kPlayProgram);
    for (const char* library : {"libSDL2", "libGLESv2", "libX11", "libpulse"}) {
        EXPECT_THAT(playing, ::testing::Contains(HasSubstr(library)));
    }
    // A picture needs OpenGL ES through EGL, and nothing of a window or of sound.
    const std::vector<std::string> drawing = graphicalLibraries(kRenderProgram);
    EXPECT_THAT(drawing,
                ::testing::UnorderedElementsAre(HasSubstr("libEGL.so"), HasSubstr("libGLESv2.so")));
}

struct HandOverCase {
    const char* arguments;
    int status;
    const char* inOut;
    const char* inErr;
};

const HandOverCase kHandOvers[] = {
    {"play --help", 0, "usage: skystack play", ""},
    {"help play", 0, "usage: skystack play", ""},
    {"render -h", 0, "usage: skystack render LEVEL_FILE", ""},
    {"play --window --terminal", 2, "", "--window and --terminal: choose one"},
    {"render", 2, "", "skystack render: which level file?"},
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << "skystack " << c.arguments;
}

class GraphicalCommand : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(GraphicalCommand, RunsInTheGraphicsProgramWithItsStatus) {
    const HandOverCase& c = GetParam();
    // The arguments are read by a shell, so the redirection works and gives the program an empty
    // input. Nothing can then wait for keys from the terminal that runs the tests.
    const auto result = testing_support::runSkystack(std::string(c.arguments) + " </dev/null");
    EXPECT_EQ(result.status, c.status) << result.err;
    if (*c.inOut) {
        EXPECT_THAT(result.out, StartsWith(c.inOut));
    } else {
        EXPECT_EQ(result.out, "");
    }
    if (*c.inErr) {
        EXPECT_THAT(result.err, HasSubstr(c.inErr));
    } else {
        EXPECT_EQ(result.err, "");
    }
}

// No name function is given, so the cases are numbered from 0; PrintTo supplies the command line
// that tells them apart.
INSTANTIATE_TEST_SUITE_P(GraphicsHandOver, GraphicalCommand, ::testing::ValuesIn(kHandOvers));

// The tool looks for the graphics programs in its own folder, so a lone copy in a temporary folder
// finds none. Even --help fails then, because the usage of these commands is printed by the other
// program. The message must name the full path that was tried and the system's reason.
TEST(GraphicsHandOver, SaysWhatCannotStartWhenAGraphicsProgramIsMissing) {
    const testing_support::TempFolder folder;
    const fs::path alone = folder / "skystack";
    fs::copy_file(kTool, alone);
    for (const auto& [command, what, program] :
         {std::tuple{"play", "the window", "skystack-play"},
          std::tuple{"render", "the renderer", "skystack-render"}}) {
        SCOPED_TRACE(command);
        // runProcess takes the program's path itself, which is needed here to start the copy and
        // not the built tool.
        const auto result = testing_support::runProcess({alone.string(), command, "--help"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, std::string("skystack: cannot start ") + what + ": " +
                                  (folder / program).string() + ": No such file or directory\n");
    }
    // The rules commands do not need them.
    EXPECT_EQ(testing_support::runProcess({alone.string(), "check", "--help"}).status, 0);
}

}  // namespace
