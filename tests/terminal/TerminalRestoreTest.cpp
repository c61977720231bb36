#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;
using testing_support::TempFolder;

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct WayOut {
    const char* name;
    // What ends the game once it has drawn: shell words that may use $GAME (its pid).
    const char* action;
    int status;                      // the game's exit status, as its shell sees it
    bool breakTheBootScene = false;  // the game ends with an error as it boots
};

// A signal ends the game with the status a shell gives it: 128 and the signal's number.
const WayOut kWaysOut[] = {
    {"TheQKey", "printf q", 0},
    {"CtrlC", "printf '\\003'", 128 + 2},
    {"SigTerm", "kill -TERM $GAME", 128 + 15},
    {"SigHup", "kill -HUP $GAME", 128 + 1},
    {"ACrash", "kill -SEGV $GAME", 128 + 11},
    {"AnError", "true", 2, true},
};

struct Ended {
    std::string shown;   // everything the terminal was sent
    std::string stty;    // `stty -a` in the same terminal after the game
    std::string status;  // the game's exit status
};

// Plays in a pseudo-terminal (util-linux's `script`), does the action and reads back what
// the terminal was sent and its mode afterwards.
Ended playAndEnd(const WayOut& way) {
    const TempFolder scratch;
    std::string content;
    if (way.breakTheBootScene) {
        std::filesystem::copy(SKYSTACK_CONTENT_DIR, scratch / "content",
                              std::filesystem::copy_options::recursive);
        std::ofstream(scratch / "content" / "scenes" / "Boot.json") << "{";
        content = " --content '" + (scratch / "content").string() + "'";
    }
    const auto pid = scratch / "pid";
    const auto stty = scratch / "stty";
    const auto status = scratch / "status";
    // The wrapper outlives the game: it keeps the signals for itself only and reads the
    // terminal's mode once the game has gone.
    const auto wrapper = scratch.write(
        "in-terminal.sh", "stty cols 80 rows 24\ntrap : INT HUP TERM\nsh -c 'echo $$ > \"" +
                              pid.string() + "\"; exec \"" + SKYSTACK_BINARY +
                              "\" play --terminal --store \"" + (scratch / "p.json").string() +
                              "\"" + content + "'\necho $? > \"" + status.string() +
                              "\"\nstty -a > \"" + stty.string() + "\"\n");
    const auto shown = scratch / "terminal";
    // The action waits (at most 30 s) until the game has drawn a frame, or has ended.
    const std::string p = "'" + pid.string() + "'";
    const std::string command = "(for i in $(seq 300); do grep -q 'SKYSTACK' '" + shown.string() +
                                "' 2>/dev/null && break; [ -s " + p + " ] && ! kill -0 $(cat " + p +
                                ") 2>/dev/null && break; sleep 0.1; done; sleep 0.3; GAME=$(cat " +
                                p + "); " + way.action + "; sleep 2) | script -qfec \"sh '" +
                                wrapper.string() + "'\" /dev/null >'" + shown.string() + "' 2>&1";
    std::system(command.c_str());
    return {contents(shown), contents(stty), contents(status)};
}

class TerminalRestore : public ::testing::TestWithParam<WayOut> {};

TEST_P(TerminalRestore, LeavesTheGameScreenShowsTheCursorAndTurnsEchoBackOn) {
    const Ended run = playAndEnd(GetParam());
    const std::string enter = "\x1b[?1049h";
    const std::string leave = "\x1b[0m\x1b[?25h\x1b[?1049l";
    ASSERT_THAT(run.shown, HasSubstr(enter)) << "the game did not start: " << run.shown;
    const auto lastLeave = run.shown.rfind(leave);
    ASSERT_NE(lastLeave, std::string::npos) << "the game screen was not left";
    EXPECT_GT(lastLeave, run.shown.rfind(enter));
    // Nothing of the game is drawn after it: no frame starts at the top left corner again.
    EXPECT_EQ(run.shown.find("\x1b[H", lastLeave), std::string::npos);
    EXPECT_THAT(run.stty, HasSubstr(" icanon")) << run.stty;
    EXPECT_THAT(run.stty, HasSubstr(" echo ")) << run.stty;
    EXPECT_THAT(run.stty, ::testing::Not(HasSubstr("-icanon"))) << run.stty;
    EXPECT_EQ(run.status, std::to_string(GetParam().status) + "\n");
}

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, TerminalRestore, ::testing::ValuesIn(kWaysOut),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
