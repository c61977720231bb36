/*
 * Runs the program's check command on small level files written to a temporary folder, then looks
 * at its exit status and output. Most cases sit in one table: each gives a grid and perhaps more
 * keys, which the test body joins with a shared palette into a level file. The separate tests
 * cover a search limit, several files at once with JSON output, and wrong command lines. Exit
 * status 0 means passed, 1 failed or not proven, and 2 a file or command line that cannot be used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::runSkystack;
using testing_support::TempFolder;

// A piece of JSON without the outer braces, to be joined with a grid and further keys.
constexpr const char* kPalette = R"("palette": {"r": "#D2402F", "b": "#2A52B0"})";

struct CheckCase {
    // Also used as the test's name suffix, so it must be unique and hold no spaces or punctuation.
    const char* name;
    // Starts with its own comma when not empty, because it is pasted straight after the grid.
    std::string extra;  // more keys for the level file, after the grid
    std::string grid;
    int status;
    // Each text must occur somewhere in the standard output; their order is not checked.
    std::vector<std::string> says;
};

class CheckCommandTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckCommandTest, ReportsTheLevelAndExitsWithItsVerdict) {
    const CheckCase& c = GetParam();
    const TempFolder folder;
    // With extra set to a par of 3, the file reads {"palette": {...}, "grid": [...], "par": 3}.
    const auto level = folder.write(
        "level.json", std::string("{") + kPalette + ", \"grid\": " + c.grid + c.extra + "}");
    // The single quotes keep a path with spaces together as one argument.
    const auto result = runSkystack("check '" + level.string() + "'");
    EXPECT_EQ(result.status, c.status) << result.out << result.err;
    for (const std::string& text : c.says)
        EXPECT_THAT(result.out, HasSubstr(text));
}

// The locking level: up or down fills the top or bottom row with red, blue, red for good.
const std::string kLocking = R"(["r1 . r1", ". . .", ". b1 ."])";
// The two reds share no row or column, so it takes two swipes: R brings both into the right column
// and U joins them. Nine positions can be reached: the start, four with both reds along one edge,
// and four with the joined tile in a corner, which are the endings. R alone leaves them apart, R U
// L has a swipe too many after the end, and in R R U the second R moves nothing but still counts.
const std::string kCorner = R"(["r1 . .", ". . .", ". . r1"])";

// The grid with "#" can never end because the wall keeps the two reds apart, so even its start is
// a dead end. The bad file's message counts rows and columns from 1: "x1" is the second cell of
// the first row.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCommandTest,
    ::testing::Values(CheckCase{"AFairLevelPasses",
                                "",
                                kCorner,
                                0,
                                {"ends: par 2, for example R U", "9 can be reached, 4 of them end",
                                 "dead ends: none", "OK"}},
                      CheckCase{"ADeadEndFails",
                                "",
                                kLocking,
                                1,
                                {"dead ends: 2 positions",
                                 "the shortest way into one is U (1 swipe)", "r1 b1 r1", "FAILED"}},
                      CheckCase{"IntendedDeadEndsPass",
                                R"(, "deadEnds": "intended")",
                                kLocking,
                                0,
                                {"its dead ends are intended", "OK"}},
                      CheckCase{"ALevelThatCanNeverEndFails",
                                "",
                                R"(["r1 # r1"])",
                                1,
                                {"ends: never", "the level can never end", "the start among them"}},
                      CheckCase{"TheRecordedParAndSolutionAreProven",
                                R"(, "par": 2, "solution": "D L")",
                                kCorner,
                                0,
                                {"its par 2 is right", "its solution D L ends it, scoring 100"}},
                      CheckCase{"AWrongParFails",
                                R"(, "par": 3)",
                                kCorner,
                                1,
                                {"the file says par 3 but the shortest ending takes 2 swipes"}},
                      CheckCase{"ASolutionThatDoesNotEndFails",
                                R"(, "solution": "R")",
                                kCorner,
                                1,
                                {"the file's solution does not end the level"}},
                      CheckCase{"ASolutionThatEndsEarlyFails",
                                R"(, "solution": "R U L")",
                                kCorner,
                                1,
                                {"ends the level after 2 swipes, before its 3 swipes"}},
                      CheckCase{"ALongerSolutionThanTheParFails",
                                R"(, "solution": "R R U")",
                                kCorner,
                                1,
                                {"takes 3 swipes but the level ends in 2 swipes"}},
                      CheckCase{"ABadFileNamesThePlace",
                                "",
                                R"(["r1 x1"])",
                                2,
                                {"grid row 1, column 2 (\"x1\"): the palette has no letter \"x\"",
                                 "BAD FILE"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CheckCommand, ASearchCutShortProvesNothing) {
    const TempFolder folder;
    const auto level =
        folder.write("level.json", std::string("{") + kPalette + ", \"grid\": " + kCorner + "}");
    // The same level passes without a limit, but its nine positions do not fit into three, and an
    // unfinished search must not count as a pass.
    const auto result = runSkystack("check '" + level.string() + "' --max-positions 3");
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.out, HasSubstr("not proven: the search stopped because it reached the "
                                      "limit of 3 positions"));
}

TEST(CheckCommand, ChecksEveryFileAndTheWorstVerdictWins) {
    const TempFolder folder;
    const auto good =
        folder.write("good.json", std::string("{") + kPalette + ", \"grid\": " + kCorner + "}");
    const auto locking =
        folder.write("locking.json", std::string("{") + kPalette + ", \"grid\": " + kLocking + "}");
    // Statuses 0 and 1 give 1; below, 1 and 2 give 2.
    const auto both = runSkystack("check '" + good.string() + "' '" + locking.string() + "'");
    EXPECT_EQ(both.status, 1);
    const auto bad = runSkystack("check '" + locking.string() + "' '" +
                                 (folder / "missing.json").string() + "' --json");
    EXPECT_EQ(bad.status, 2);
    // The output stays one valid JSON array with an entry for each file in the order given, even
    // though the second file does not exist.
    const auto json = nlohmann::json::parse(bad.out);
    ASSERT_EQ(json.size(), 2U);
    // Swiping left or right joins the two reds of the top row at once, while up slides the blue
    // between them, so the par is 1 and the way into a dead end is U.
    EXPECT_EQ(json[0]["par"], 1);
    EXPECT_EQ(json[0]["deadEnds"], 2);
    EXPECT_EQ(json[0]["wayIntoDeadEnd"], "U");
    EXPECT_EQ(json[0]["ok"], false);
    EXPECT_THAT(json[1]["error"].get<std::string>(), HasSubstr("cannot open the file"));
}

TEST(CheckCommand, RefusesABadCommandLine) {
    // In order: no file, a limit that is not a number, an unknown option, and 2147483648, one more
    // than a signed 32-bit integer holds.
    for (const char* args : {"check", "check --max-positions none x.json", "check --fast x.json",
                             // more positions than the search's indexes count
                             "check --max-positions 2147483648 x.json"}) {
        const auto result = runSkystack(args);
        EXPECT_EQ(result.status, 2) << args;
        // A file that cannot be used also gives status 2, so the usage text on the error stream is
        // what shows that the command line was refused.
        EXPECT_THAT(result.err, HasSubstr("usage: skystack check")) << args;
    }
}

}  // namespace
