/*
 * Runs the generate command and checks the boards it writes, the seeds in their names and its
 * refusals. The boards go into a temporary folder, and their paths are read back from standard
 * output, one to a line. Each is then given to the check command and to readLevelFile, so a board
 * counts as good only if the other parts of the program agree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "format/LevelFile.h"
#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::linesOf;
using testing_support::runSkystack;
using testing_support::TempFolder;

// Reads the whole file with its line ends; the empty braces make the iterator that marks the end
// of the stream.
std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GenerateCommand, WritesProvenBoardsThatTheirSeedMakesAgain) {
    const TempFolder folder;
    const auto result = runSkystack(
        "generate --size 5x4 --colours 3 --par 4 --obstacles 2 "
        "--seed 10 --count 3 --out '" +
        (folder / "out").string() + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto files = linesOf(result.out);
    ASSERT_EQ(files.size(), 3U);
    for (const std::string& file : files) {
        EXPECT_THAT(file, HasSubstr("5x4-c3-o2-p4-s"));
        const auto check = runSkystack("check '" + file + "'");
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_THAT(check.out, HasSubstr("its par 4 is right"));
        EXPECT_THAT(check.out, HasSubstr("dead ends: none"));
        const LevelDescription level = readLevelFile(file);
        EXPECT_EQ(level.palette.size(), 3U);
        EXPECT_EQ(level.par, 4);
    }

    // The seed in a name makes that board again, and it is the first one tried.
    const std::string name = std::filesystem::path(files[1]).filename().string();
    // The seed stands between the last "-s" and the ending. The 7 taken off is 2 for "-s" and 5
    // for ".json": in "5x4-c3-o2-p4-s12.json", of 21 characters with "-s" at 12, this takes 21 -
    // 12 - 7 = 2 characters from 14, "12".
    const std::string seed = name.substr(name.rfind("-s") + 2, name.size() - name.rfind("-s") - 7);
    const auto again = runSkystack("generate --size 5x4 --colours 3 --par 4 --obstacles 2 --seed " +
                                   seed + " --out '" + (folder / "again").string() + "'");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_THAT(again.err, HasSubstr("1 board written, from 1 candidate"));
    // The two files are compared as text, so the same seed and settings have to give the same file
    // down to its layout.
    EXPECT_EQ(contentsOf(linesOf(again.out).at(0)), contentsOf(files[1]));
}

TEST(GenerateCommand, SaysSoWhenTheTriesRunOut) {
    const TempFolder folder;
    // One colour on a 2x2 board ends in one swipe at most: par 5 is out of reach.
    const auto result = runSkystack("generate --size 2x2 --colours 1 --par 5 --tries 20 --out '" +
                                    folder.path().string() + "'");
    // Status 1 says that the settings were valid but gave no board; settings that are refused
    // outright give 2, as in the test below.
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("0 boards written, from 20 candidates"));
}

TEST(GenerateCommand, RefusesSettingsNoBoardMeets) {
    const TempFolder folder;
    const std::string out = " --out '" + folder.path().string() + "'";
    // The first case leaves out --size and the last leaves out --out; the others give a value or a
    // combination that is refused. Each must also show the usage of generate.
    for (const std::string& args :
         {std::string("generate --colours 2 --par 3") + out,
          std::string("generate --size 3x3 --colours 9 --par 3") + out,
          std::string("generate --size 3x3 --colours 3 --par 3 --obstacles 2") + out,
          std::string("generate --size 3by3 --colours 2 --par 3") + out,
          // Larger than a level file may be: no other tool would read the board.
          std::string("generate --size 17x17 --colours 2 --par 3") + out,
          std::string("generate --size 3x3 --colours 2 --par 3")}) {
        const auto result = runSkystack(args);
        EXPECT_EQ(result.status, 2) << args;
        EXPECT_THAT(result.err, HasSubstr("usage: skystack generate")) << args;
    }
}

}  // namespace
