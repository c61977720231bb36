/*
 * Holds the help texts, the README and the command tables to one hand-written list of commands and
 * options, so that changing one without the others fails. The help tests run a command's entry
 * inside the test process and read the usage it prints; the README test reads the same command's
 * row of the table. Two more tests compare the tool's table with that list and with the graphics
 * program's table. The last cases go through runSkystack and check the exit status and both output
 * streams.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "app/GraphicsCommands.h"
#include "app/ToolCommands.h"
#include "desktop/HostChoice.h"
#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct CommandCase {
    const char* name;
    std::vector<std::string> options;  // every option the command accepts but --help
};

// An option added to a command has to be added here and to the README's row. The help check
// compares whole sets, so a missing option and an extra one both fail. The empty list of types
// means that it accepts nothing but --help.
const CommandCase kCommandCases[] = {
    {"play",
     {"--window", "--terminal", "--store", "--content", "--board", "--automation", "--size",
      "--no-vsync", "--fps", "--scene-scale", "--stats", "--reduce-motion"}},
    {"sim",
     {"--levels", "--swipes", "--seed", "--trace", "--store", "--after-finish", "--verbose",
      "--content"}},
    {"render",
     {"--out", "--swipes", "--at", "--size", "--view", "--seed", "--see-as", "--report",
      "--content"}},
    {"check", {"--json", "--max-positions", "--time-limit"}},
    {"hint", {"--swipes", "--json", "--max-positions", "--time-limit"}},
    {"solve", {"--depth", "--max-positions", "--time-limit"}},
    {"generate",
     {"--size", "--colours", "--par", "--obstacles", "--buildings", "--seed", "--count", "--tries",
      "--max-positions", "--out"}},
    {"link", {"--base", "--decode", "--out"}},
    {"daily", {"--date", "--out"}},
    {"diffcheck", {"--seed", "--boards", "--content"}},
    {"soak", {"--seed", "--swipes", "--content"}},
    {"demo", {"--store", "--content"}},
    {"types", {}},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

// The options a usage text describes: its lines that start with "  --" (or "  -h, --").
std::set<std::string> describedOptions(const std::string& usage) {
    std::set<std::string> options;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        // Taking out the four characters "-h, " turns "  -h, --help" into "  --help", which the
        // lines below then treat like any other option.
        if (line.rfind("  -h, ", 0) == 0) line.erase(2, 4);
        if (line.rfind("  --", 0) != 0) continue;
        // In "  --count N" the next space is at 9, so the 7 characters from 2 are kept: "--count".
        // When no space follows, the length is huge and substr stops at the end of the line.
        options.insert(line.substr(2, line.find(' ', 2) - 2));
    }
    return options;
}

// The README's row of the command table for that command.
std::string readmeRow(const std::string& command) {
    // If the README cannot be opened, the loop ends at once and the result is empty, just as for a
    // command without a row.
    const auto readme = std::filesystem::path(SKYSTACK_CONTENT_DIR).parent_path() / "README.md";
    std::ifstream in(readme);
    for (std::string line; std::getline(in, line);) {
        // The name must be followed by a space or the closing backtick, so that a longer command
        // name starting with the same letters is not taken for this one.
        if (line.rfind("| `skystack " + command + " ", 0) == 0 ||
            line.rfind("| `skystack " + command + "`", 0) == 0)
            return line;
    }
    return "";
}

// Whether `option` stands in `text` as a whole option, not as the start of a longer one.
bool mentionsOption(const std::string& text, const std::string& option) {
    for (auto at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
        // The end of the text counts as a space, so an option standing last is found. In
        // "--out-dir" the "--out" is followed by a dash, so it is passed over and the search goes
        // on one character later.
        const char next = at + option.size() < text.size() ? text[at + option.size()] : ' ';
        if (!std::isalnum(static_cast<unsigned char>(next)) && next != '-') return true;
    }
    return false;
}

// The entry that runs the command in this process: a graphics program's for the commands
// that draw (the tool's entries for them start that program in place of this one).
const CommandEntry* entryRunHere(std::string_view name) {
    // The graphics table must be asked first, because the tool's table lists the drawing commands
    // too. The other way round, their help would come from a started program and not reach the
    // string streams the tests read.
    if (const CommandEntry* drawing = findCommand(graphicsCommands(), name)) return drawing;
    return findCommand(toolCommands(), name);
}

class CommandHelp : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandHelp, PrintsTheUsageWithEveryOptionAndExitsZero) {
    const CommandCase& c = GetParam();
    const CommandEntry* command = entryRunHere(c.name);
    ASSERT_NE(command, nullptr);
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        std::ostringstream out, err;
        EXPECT_EQ(command->run({help}, "skystack", out, err), 0);
        EXPECT_EQ(err.str(), "");
        EXPECT_THAT(out.str(), StartsWith(std::string("usage: skystack ") + c.name));
        std::set<std::string> expected(c.options.begin(), c.options.end());
        expected.insert("--help");
        EXPECT_EQ(describedOptions(out.str()), expected) << out.str();
    }
}

// An option the play command's help says is the window's own chooses the window, and one given
// with --terminal is refused: the host's choice knows every one of them, and no other.
TEST(PlayHelp, TheWindowsOwnOptionsAreTheOnesTheHostChoiceKnows) {
    const CommandEntry* play = entryRunHere("play");
    ASSERT_NE(play, nullptr);
    std::ostringstream out, err;
    ASSERT_EQ(play->run({"--help"}, "skystack", out, err), 0);
    std::istringstream lines(out.str());
    int windowOptions = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  --", 0) != 0) continue;
        const std::string option = line.substr(2, line.find(' ', 2) - 2);
        // Only the line with the option's name is searched, so the "window: " mark has to begin
        // the help text beside the name, not on a line below it.
        const bool described = line.find("  window: ") != std::string::npos;
        EXPECT_EQ(isWindowOption(option), described) << line;
        windowOptions += described ? 1 : 0;
    }
    // A floor on the count, so that the test cannot pass by meeting no window option at all.
    EXPECT_GE(windowOptions, 7);
}

TEST_P(CommandHelp, EveryOptionIsInTheReadmesCommandTable) {
    const CommandCase& c = GetParam();
    const std::string row = readmeRow(c.name);
    ASSERT_FALSE(row.empty()) << "no row for skystack " << c.name << " in the README";
    for (const std::string& option : c.options)
        EXPECT_TRUE(mentionsOption(row, option)) << option << " is not in\n" << row;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandHelp, ::testing::ValuesIn(kCommandCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A command added to toolCommands() without an entry in kCommandCases fails here; that keeps the
// checks run per command from passing it over.
TEST(Commands, TheTableAboveCoversEveryCommand) {
    std::set<std::string> listed;
    for (const CommandCase& c : kCommandCases)
        listed.insert(c.name);
    std::set<std::string> dispatched;
    for (const CommandEntry& command : toolCommands())
        dispatched.insert(std::string(command.name));
    EXPECT_EQ(listed, dispatched);
}

// This goes one way only: a drawing command must be in the tool's table with the same summary,
// while the tool may have commands of its own.
TEST(Commands, TheToolListsEveryCommandOfTheGraphicsProgramAsItDoes) {
    for (const CommandEntry& drawing : graphicsCommands()) {
        SCOPED_TRACE(drawing.name);
        const CommandEntry* listed = findCommand(toolCommands(), drawing.name);
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->summary, drawing.summary);
    }
}

struct MainCase {
    const char* name;
    const char* arguments;
    int status;
    const char* inOut;  // "" when standard output stays empty
    const char* inErr;
};

// Status 0 goes with help that was asked for, 2 with a wrong command line. Each row expects text
// on just one of the two streams.
const MainCase kMainCases[] = {
    {"NoArgumentsShowTheUsageAsAnError", "", 2, "", "  sim        play a level"},
    {"HelpShowsTheUsage", "help", 0, "  render     draw the game", ""},
    {"DashDashHelpShowsTheUsage", "--help", 0, "help COMMAND (or COMMAND --help) shows its options",
     ""},
    {"HelpForACommandShowsItsUsage", "help solve", 0, "usage: skystack solve LEVEL_FILE", ""},
    {"ACommandsHelpOption", "check --help", 0, "usage: skystack check LEVEL_FILE...", ""},
    {"AnUnknownCommand", "frobnicate", 2, "", "skystack: unknown command \"frobnicate\""},
    {"HelpForAnUnknownCommand", "help frobnicate", 2, "", "unknown command \"frobnicate\""},
    {"AnUnknownOption", "solve x.json --fast", 2, "", "skystack solve: unknown option --fast"},
    {"AMissingValue", "sim x.json --seed", 2, "", "skystack sim: --seed needs a value"},
};

void PrintTo(const MainCase& c, std::ostream* out) {
    *out << "skystack " << c.arguments;
}

class MainCommandLine : public ::testing::TestWithParam<MainCase> {};

TEST_P(MainCommandLine, ExitsWithItsStatusAndSaysWhy) {
    const MainCase& c = GetParam();
    const auto result = testing_support::runSkystack(c.arguments);
    EXPECT_EQ(result.status, c.status);
    // The empty text is handled apart because HasSubstr("") matches anything and would not show
    // that the stream stayed empty.
    if (*c.inOut) {
        EXPECT_THAT(result.out, HasSubstr(c.inOut));
    } else {
        EXPECT_EQ(result.out, "");
    }
    if (*c.inErr) {
        EXPECT_THAT(result.err, HasSubstr(c.inErr));
        EXPECT_THAT(result.err, HasSubstr("usage: skystack"));
    } else {
        EXPECT_EQ(result.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, MainCommandLine, ::testing::ValuesIn(kMainCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
