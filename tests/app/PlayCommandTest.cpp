/*
 * Runs `skystack play` with chosen options and checks what it tells the player. The tests take one
 * of two roads. Refusals run with /dev/null as standard input and are judged by exit status 2 and
 * the text on standard error. Games that really start run inside a pseudo-terminal, and only the
 * text shown there is judged. The child inherits this process's environment, so the display
 * variables have to be cleared before a run and put back after it. The store is always a path
 * inside a temporary folder, so no test depends on progress left by another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "support/RunProcess.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::TempFolder;

// The test's environment without DISPLAY and WAYLAND_DISPLAY while it lives, as on a
// machine without a desktop; what was there is put back.
class WithoutDisplay {
public:
    WithoutDisplay() {
        // The value is copied into a std::string before unsetenv, because the pointer from getenv
        // need not outlive the change. An unset variable stays nullopt, which keeps it apart from
        // one set to the empty string.
        for (auto& [name, value] : saved_) {
            if (const char* v = std::getenv(name)) value = v;
            ::unsetenv(name);
        }
    }
    // Only variables that had a value are written back. One that was unset at the start is left
    // alone, so a test that sets it while the guard lives has to unset it itself.
    ~WithoutDisplay() {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name, value->c_str(), 1);
        }
    }
    // A copy would restore the environment a second time, at a moment of its own.
    WithoutDisplay(const WithoutDisplay&) = delete;
    WithoutDisplay& operator=(const WithoutDisplay&) = delete;

private:
    std::pair<const char*, std::optional<std::string>> saved_[2] = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
};

// Runs `skystack play` with these options, no display and no terminal.
testing_support::ProcessResult playWithoutDisplay(const std::string& options) {
    // The guard is a named local so that it lives until the run has returned; an unnamed temporary
    // would put the display back before the program starts.
    const WithoutDisplay noDisplay;
    const testing_support::TempFolder folder;
    return testing_support::runSkystack("play --store '" + (folder / "p.json").string() + "' " +
                                        options + " </dev/null");
}

TEST(PlayCommand, AsksForATerminalWhenThereIsNone) {
    const auto result = playWithoutDisplay("");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, ::testing::HasSubstr("needs a terminal"));
}

// One refused command line. `name` becomes part of the test's name, so it must be unique and made
// of letters and digits. `options` goes into the command unquoted, so its spaces separate
// arguments.
struct RefusalCase {
    const char* name;
    const char* options;
    const char* message;
};

// Each row has one thing wrong with it. The terminal row, for example, gives a well-formed
// 800x600, so the complaint must be about the option and not about the size.
const RefusalCase kRefusals[] = {
    {"AWindowWithoutADisplay", "--window", "no display"},
    {"AutomationWithoutADisplay", "--automation", "no display"},
    {"BothHosts", "--window --terminal", "choose one"},
    {"AWindowOptionInTheTerminal", "--terminal --size 800x600", "an option of the window"},
    {"ASizeThatIsNoSize", "--window --size big", "is not WIDTHxHEIGHT"},
    {"ATinyWindow", "--window --size 10x10", "from 180 to 8192"},
    {"AnUnknownWindowOption", "--window --fullscreen", "unknown option --fullscreen"},
};

class PlayRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PlayRefuses, WithAClearMessageAndStatusTwo) {
    const auto result = playWithoutDisplay(GetParam().options);
    EXPECT_EQ(result.status, 2);
    // Status 2 alone proves little, since the refusal for a missing terminal ends with 2 as well;
    // the message tells which check refused.
    EXPECT_THAT(result.err, ::testing::HasSubstr(GetParam().message));
    EXPECT_THAT(result.err, ::testing::Not(::testing::HasSubstr("terminal instead")));
}

INSTANTIATE_TEST_SUITE_P(PlayCommand, PlayRefuses, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& p) {
                             // Gives names such as
                             // PlayCommand/PlayRefuses.WithAClearMessageAndStatusTwo/BothHosts in
                             // place of a running index.
                             return std::string(p.param.name);
                         });

TEST(PlayCommand, SaysWhichDisplayDidNotAnswerAndNothingButThat) {
    // Clears WAYLAND_DISPLAY too, so the X display set next is the only one named. The guard would
    // not remove that DISPLAY if none was set before, hence the unsetenv after the run.
    const WithoutDisplay noDisplay;
    ::setenv("DISPLAY", ":97", 1);  // named, with no X server behind it
    const testing_support::TempFolder folder;
    const auto result = testing_support::runSkystack("play --window --store '" +
                                                     (folder / "p.json").string() + "' </dev/null");
    ::unsetenv("DISPLAY");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("no X server at DISPLAY=:97"));
    EXPECT_THAT(result.err, Not(HasSubstr("XDG_RUNTIME_DIR"))) << "no line of Wayland's";
    // Exactly one newline means the whole error is one line, so an extra line from any other
    // source fails here.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

// Plays in a pseudo-terminal of 100 x 40 (util-linux's `script`), types `keys`, and returns
// everything the terminal showed.
std::string playInATerminal(const std::string& arguments, const std::string& keys) {
    const TempFolder scratch;
    // This file is both the result and the signal: the loop greps it while the game runs. That
    // works because `script -f` flushes after each write. Standard error goes into it too, so a
    // sanitizer's report is seen by the tests.
    const auto shown = scratch / "terminal";
    // The keys go in once the game shows its level (a loaded sanitizer build can take more
    // than a second to get there), or after ten seconds, when the test fails on what it shows.
    const std::string command = "(for i in $(seq 100); do grep -q 'Level ' '" + shown.string() +
                                "' 2>/dev/null && break; sleep 0.1; done; printf '" + keys +
                                "') | script -qfec \"stty cols 100 rows 40; '" + SKYSTACK_BINARY +
                                "' play --terminal " + arguments + "\" /dev/null >'" +
                                shown.string() + "' 2>&1";
    // The exit status is dropped, as callers judge the text alone. `keys` is used as a printf
    // format and `arguments` sits inside double quotes, so a percent sign in the first or a double
    // quote in the second would change the command.
    std::system(command.c_str());
    std::ifstream in(shown);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlayCommand, SaysAtTheEndWhetherTheLevelIsKept) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& store)> arrange;
        std::string said;
    };
    // `arrange` prepares the store's path before the game starts, and `said` must follow the
    // farewell directly, with nothing between the two.
    const std::vector<Case> cases{
        {"a store it can write", [](const fs::path&) {}, "Your level is kept in "},
        {"a read-only store",
         [](const fs::path& store) {
             // The unnamed stream closes at the end of this statement, so the content is on disk
             // before the file loses its write permission.
             std::ofstream(store) << R"({"Brevant_CurrentLevel": 2})";
             fs::permissions(store, fs::perms::owner_read);
         },
         "Nothing was saved: the file is read-only"},
        {"a folder in the store's place",
         [](const fs::path& store) { fs::create_directory(store); },
         "Nothing was saved: it is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const auto store = folder / "progress.json";
        c.arrange(store);
        const std::string shown = playInATerminal("--store '" + store.string() + "'", "q");
        EXPECT_THAT(shown, HasSubstr("Thanks for playing. " + c.said)) << shown;
        // "runtime error" is the wording of the undefined-behaviour sanitizer, so a build with it
        // fails here even when the game carries on.
        EXPECT_THAT(shown, Not(HasSubstr("runtime error"))) << shown;
    }
}

TEST(PlayCommand, ShowsTheLargestStoredLevelNumberWithoutOverflowing) {
    const TempFolder folder;
    // The stored number counts from zero and the shown one from one. 2147483647 is the largest
    // 32-bit signed int, so the shown 2147483648 needs a wider type. The space after it in the
    // check rules out further digits.
    const auto store = folder.write("progress.json", R"({"Brevant_CurrentLevel": 2147483647})");
    const std::string shown = playInATerminal("--store '" + store.string() + "'", "q");
    EXPECT_THAT(shown, HasSubstr("Level 2147483648 ")) << shown;
    EXPECT_THAT(shown, Not(HasSubstr("runtime error"))) << shown;
}

TEST(PlayCommand, ANegativeStoredLevelIsShownAsTheFirst) {
    const TempFolder folder;
    // Adding one to -5 would show level -4; the test expects level 1 together with the first
    // level's name.
    const auto store = folder.write("progress.json", R"({"Brevant_CurrentLevel": -5})");
    const std::string shown = playInATerminal("--store '" + store.string() + "'", "q");
    EXPECT_THAT(shown, HasSubstr("Level 1 \u00b7 First steps")) << shown;
}

TEST(PlayCommand, RefusesAStoreInAFolderThatDoesNotExist) {
    const TempFolder folder;
    // The folder "no" is never created. Standard input is no terminal here either, which also
    // gives status 2, so the message is what proves that the store's folder was checked.
    const auto result = testing_support::runSkystack(
        "play --store '" + (folder / "no" / "p.json").string() + "' </dev/null");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err,
                HasSubstr("the folder " + (folder / "no").string() + " does not exist"));
}

}  // namespace
