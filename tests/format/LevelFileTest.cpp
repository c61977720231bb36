/*
 * Feeds level files to the reader, as text and from disk, and checks both what it makes of good
 * ones and how it refuses bad ones. Good text becomes a LevelDescription whose fields are compared
 * one by one. Bad text must throw a LevelFileError that names the file, the place and the problem;
 * a table of cases drives one parameterized test for these. The last tests take a board at every
 * limit at once, and paths that cannot be read as a level.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "format/LevelFile.h"
#include "format/LevelFileWriter.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

// The rows are spaced unevenly on purpose: a run of spaces separates two cells just as one space
// does.
TEST(LevelFileTest, ReadsRowsTokensTowersAndPalette) {
    const LevelDescription level = parseLevelText(R"({
        "name": "First steps",
        "palette": { "r": "#E53935", "b": [0.12, 0.53, 0.90, 1.0] },
        "grid": [ "r1 .  #  b1", ".  r1 .  .", "b2 .  r1+r1+b12 b1" ],
        "endingObjects": ["tree", "bush"]
    })",
                                                  "first.json");
    EXPECT_EQ(level.name, "First steps");
    // The size checks stop the test on failure, because the lines below index into rows and cells
    // that would not be there.
    ASSERT_EQ(level.height(), 3U);
    ASSERT_EQ(level.width(), 4U);
    EXPECT_EQ(level.rows[0][2].kind, CellSpec::Kind::Obstacle);
    EXPECT_EQ(level.rows[1][0].kind, CellSpec::Kind::Empty);
    // Floors keep the order in which they are written, and a level may have more than one digit.
    EXPECT_EQ(level.rows[2][2].floors, (std::vector<FloorSpec>{{'r', 1}, {'r', 1}, {'b', 12}}));
    // 0xE5 is 229, and 229 / 255 is about 0.898; the tolerance allows for rounding in that
    // division.
    EXPECT_NEAR(level.palette.at('r').r, 0xE5 / 255.0f, 1e-6);
    // A channel given as a number is kept as it is. Going through a byte would turn 0.53 into 135
    // / 255, about 0.529, and fail here.
    EXPECT_EQ(level.palette.at('b').g, 0.53f);
    // The lookup from colour back to letter has one answer, since a palette with two letters of
    // one colour is refused.
    EXPECT_EQ(level.letterOf(level.palette.at('b')), 'b');
    ASSERT_TRUE(level.endingObjects.has_value());
    EXPECT_EQ(*level.endingObjects, (std::vector<std::string>{"tree", "bush"}));
}

TEST(LevelFileTest, AbsentEndingObjectsMeanTheStandardSetAndAnEmptyListMeansNone) {
    // The optional keeps two cases apart that an empty vector alone would merge: no value when the
    // key is absent, and a list without entries when the file says [].
    const auto absent =
        parseLevelText(R"({"palette": {"r": "#ff0000"}, "grid": ["r1"]})", "a.json");
    EXPECT_FALSE(absent.endingObjects.has_value());
    const auto none = parseLevelText(
        R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "endingObjects": []})", "b.json");
    ASSERT_TRUE(none.endingObjects.has_value());
    EXPECT_TRUE(none.endingObjects->empty());
}

TEST(LevelFileTest, ReadsWhatTheDesignerRecordedForTheCheck) {
    const auto recorded = parseLevelText(R"({"palette": {"r": "#ff0000"}, "grid": ["r1 . r1"],
        "solution": "R, D L", "par": 3, "deadEnds": "intended"})",
                                         "a.json");
    EXPECT_EQ(recorded.solution, "RDL") << "spaces and commas are only for reading";
    EXPECT_EQ(recorded.par, 3);
    EXPECT_TRUE(recorded.deadEndsIntended);
    // Writing "none" for the dead ends is allowed and leaves the flag false. A solution, par or
    // tip that was not recorded has no value, so it cannot be mistaken for a recorded one.
    const auto plain = parseLevelText(
        R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "deadEnds": "none"})", "b.json");
    EXPECT_FALSE(plain.solution.has_value());
    EXPECT_FALSE(plain.par.has_value());
    EXPECT_FALSE(plain.deadEndsIntended);
    EXPECT_FALSE(plain.tip.has_value());
}

TEST(LevelFileTest, ATipIsOneLineOfLatinOneTextAndIsWrittenBack) {
    const auto level = parseLevelText(
        R"({"palette": {"r": "#ff0000"}, "grid": ["r1 . r1"], "tip": "Caf\u00e9 \u00bb stack"})",
        "tip.json");
    EXPECT_EQ(level.tip, "Caf\xC3\xA9 \xC2\xBB stack") << "accents and Latin-1's signs";
    // Writing and reading again must give the same bytes, so the accents survive the writer too.
    EXPECT_EQ(parseLevelText(levelFileText(level), "again.json").tip, level.tip);
}

// One refused file: its text, and the parts of the message that must name the place and the
// problem. The name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
struct BadLevel {
    const char* name;
    std::string text;
    const char* place;
    const char* problem;
};

class BadLevelFileTest : public ::testing::TestWithParam<BadLevel> {};

// The place and the problem are looked for separately, so the wording between them may change
// without breaking the cases.
TEST_P(BadLevelFileTest, IsRefusedWithTheFileThePlaceAndTheProblem) {
    const BadLevel& bad = GetParam();
    try {
        parseLevelFile(bad.text, "levels/bad.json");
        // Reached when nothing was thrown, which means the reader took a bad file. An exception of
        // another type is not caught below, and GoogleTest reports it as a failure.
        FAIL() << "accepted: " << bad.text;
    } catch (const LevelFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("levels/bad.json: "));
        EXPECT_THAT(e.what(), HasSubstr(bad.place));
        EXPECT_THAT(e.what(), HasSubstr(bad.problem));
    }
}

// Several cases sit just past a limit: 17 rows (twelve and five in the two pieces of text) or 17
// cells against 16, nine floors against 8, level 1000 against 999, a tip of 45 characters against
// 44. Others differ in where they must be caught. 1e309 does not fit a double and is refused with
// its line and column, while 1e39 fits a double but not a float, so its range has to be checked
// before it is narrowed. The function at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelFileTest,
    ::testing::Values(
        BadLevel{"NotValidJson", R"({"palette": {"r": "#ff0000"}, "grid": ["r1"],)", "",
                 "not valid JSON"},
        BadLevel{"NoGrid", R"({"palette": {"r": "#ff0000"}})", "\"grid\"", "no rows"},
        BadLevel{"EmptyGrid", R"({"palette": {"r": "#ff0000"}, "grid": []})", "\"grid\"",
                 "no rows"},
        BadLevel{"RowsOfDifferentLengths",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1 .", "r1"]})", "grid row 2",
                 "has 1 cells but row 1 has 2"},
        BadLevel{"ALetterNotInThePalette", R"({"palette": {"r": "#ff0000"}, "grid": ["r1 . x"]})",
                 "grid row 1, column 3 (\"x\")", "the palette has no letter \"x\""},
        BadLevel{"AnUnknownCell", R"({"palette": {"r": "#ff0000"}, "grid": [". *"]})",
                 "grid row 1, column 2", "unknown cell"},
        BadLevel{"AFractionalLevel", R"({"palette": {"r": "#ff0000"}, "grid": [". .", ". r1.5"]})",
                 "grid row 2, column 2", "is not a whole number"},
        BadLevel{"LevelZero", R"({"palette": {"r": "#ff0000"}, "grid": ["r0"]})",
                 "grid row 1, column 1", "levels start at 1"},
        BadLevel{"ALevelTooLarge", R"({"palette": {"r": "#ff0000"}, "grid": ["r99999999999"]})",
                 "column 1", "too large"},
        BadLevel{"AMissingTowerFloor", R"({"palette": {"r": "#ff0000"}, "grid": ["r1+"]})",
                 "column 1", "floor is missing"},
        BadLevel{"ALetterWithoutALevel", R"({"palette": {"r": "#ff0000"}, "grid": ["r"]})",
                 "column 1", "needs a level"},
        BadLevel{"AShortHexColour", R"({"palette": {"r": "#ff00"}, "grid": ["r1"]})",
                 "palette \"r\"", "#RRGGBB"},
        BadLevel{"APaletteKeyOfTwoLetters", R"({"palette": {"rr": "#ff0000"}, "grid": ["r1"]})",
                 "palette \"rr\"", "single letters"},
        BadLevel{"TwoLettersOfOneColour",
                 R"({"palette": {"r": "#ff0000", "s": [1, 0, 0, 1]}, "grid": ["r1"]})",
                 "palette \"s\"", "same colour"},
        BadLevel{"AnUnknownKey", R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "colours": {}})",
                 "\"colours\"", "unknown key"},
        BadLevel{"ANonStringEndingObject",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "endingObjects": [3]})",
                 "endingObjects entry 1", "non-empty strings"},
        BadLevel{"ASolutionWithANonSwipe",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "solution": "R X"})",
                 "\"solution\"", "\"X\" is not a swipe"},
        BadLevel{"ABlankSolution",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "solution": " "})",
                 "\"solution\"", "a string of swipes"},
        BadLevel{"ASolutionThatIsNoString",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "solution": ["R"]})",
                 "\"solution\"", "a string of swipes"},
        BadLevel{"ParZero", R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "par": 0})", "\"par\"",
                 "1 or more"},
        BadLevel{"AFractionalPar", R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "par": 2.5})",
                 "\"par\"", "whole number"},
        BadLevel{"AnUnknownDeadEndsWord",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "deadEnds": "yes"})",
                 "\"deadEnds\"", "\"intended\""},
        // Keys given twice are refused wherever they are, rather than the last one winning.
        BadLevel{"AKeyGivenTwice",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "grid": ["r1 r1"]})", "",
                 "the key \"grid\" appears twice"},
        BadLevel{"APaletteLetterGivenTwice",
                 R"({"palette": {"r": "#ff0000", "r": "#00ff00"}, "grid": ["r1"]})", "at /palette",
                 "the key \"r\" appears twice"},
        // Numbers beyond a double, or beyond a colour channel, before any narrowing.
        BadLevel{"ANumberBeyondADouble", R"({"palette": {"r": [1e309, 0, 0, 1]}, "grid": ["r1"]})",
                 "line 1, column 20", "the number 1e309 is out of range"},
        BadLevel{"AChannelBeyondOne", R"({"palette": {"r": [1e39, 0, 0, 1]}, "grid": ["r1"]})",
                 "palette \"r\"", "from 0 to 1"},
        // A control character in a string is shown escaped, and the message goes on past it.
        BadLevel{"AControlCharacterInARow",
                 std::string(R"({"palette": {"r": "#ff0000"}, "grid": ["r1 r\u0000"]})"),
                 "grid row 1, column 2 (\"r\\u0000\")", "is not a whole number"},
        BadLevel{"AControlCharacterInTheName",
                 R"({"name": "a\u001b[2Jb", "palette": {"r": "#ff0000"}, "grid": ["r1"]})",
                 "\"name\"", "\"a\\u001b[2Jb\" holds a control character"},
        // The limits.
        BadLevel{"SeventeenRows",
                 R"({"palette": {"r": "#ff0000"}, "grid": [)" + std::string(16, ' ') +
                     R"("r1", "r1", "r1", "r1", "r1", "r1", "r1", "r1", "r1", "r1", "r1", "r1",)"
                     R"( "r1", "r1", "r1", "r1", "r1"]})",
                 "\"grid\"", "the level has 17 rows; a board has at most 16"},
        BadLevel{"SeventeenCells",
                 R"({"palette": {"r": "#ff0000"}, "grid": [". . . . . . . . . . . . . . . . r1"]})",
                 "grid row 1", "the row has 17 cells; a row has at most 16"},
        BadLevel{"NineFloors",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1+r1+r1+r1+r1+r1+r1+r1+r1"]})",
                 "column 1", "a tower in a level file has at most 8 floors"},
        BadLevel{"NineColours",
                 R"({"palette": {"a": "#000001", "b": "#000002", "c": "#000003", "d": "#000004",)"
                 R"( "e": "#000005", "f": "#000006", "g": "#000007", "h": "#000008",)"
                 R"( "i": "#000009"}, "grid": ["a1"]})",
                 "\"palette\"", "the palette has 9 letters; a level has at most 8 colours"},
        BadLevel{"LevelOneThousand", R"({"palette": {"r": "#ff0000"}, "grid": ["r1000"]})",
                 "column 1", "levels go from 1 to 999"},
        BadLevel{"NoBuilding", R"({"palette": {"r": "#ff0000"}, "grid": [". #", "# ."]})",
                 "\"grid\"", "the level has no building"},
        BadLevel{"ATipThatIsNoText", R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "tip": 3})",
                 "\"tip\"", "one line of at most 44 characters"},
        BadLevel{"AnEmptyTip", R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "tip": "  "})",
                 "\"tip\"", "the tip is empty"},
        BadLevel{"ATipTooLongForALine",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "tip": ")" +
                     std::string(45, 'x') + R"("})",
                 "\"tip\"", "the tip has 45 characters"},
        BadLevel{"ATipOnTwoLines",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "tip": "one\ntwo"})", "\"tip\"",
                 "control character"},
        BadLevel{"ATipTheFontCannotDraw",
                 R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "tip": "Stack \u732b"})",
                 "\"tip\"", "U+732B is not one the game's font has"}),
    [](const auto& test) { return std::string(test.param.name); });

// The counterpart of the cases just past the limits: 16 rows of 16 cells, each a tower of eight
// floors at level 999, must be accepted. Each limit comes from its constant, so the test follows
// if one is changed.
TEST(LevelFileTest, TheLargestLegalBoardIsRead) {
    std::string row;
    for (std::size_t y = 0; y < kMaxBoardSide; ++y) {
        // Cells are separated by one space, with none before the first; the plus signs between
        // floors and the commas between rows are placed in the same way.
        if (y > 0) row += ' ';
        for (std::size_t f = 0; f < kMaxTowerFloors; ++f)
            row += (f > 0 ? "+r" : "r") + std::to_string(kMaxFloorLevel);
    }
    std::string text = R"({"palette": {"r": "#ff0000"}, "grid": [)";
    for (std::size_t x = 0; x < kMaxBoardSide; ++x)
        text += (x > 0 ? ", \"" : "\"") + row + "\"";
    // One cell takes 39 characters and one row 639, so the whole text is about 10,300 bytes, far
    // below the limit on a file's size.
    const LevelDescription level = parseLevelFile(text + "]}", "big.json");
    EXPECT_EQ(level.height(), kMaxBoardSide);
    EXPECT_EQ(level.width(), kMaxBoardSide);
    // The last floor of the last cell is the one that would be missing if the reader stopped
    // early.
    EXPECT_EQ(level.rows.back().back().floors.size(), kMaxTowerFloors);
    EXPECT_EQ(level.rows.back().back().floors.back().level, kMaxFloorLevel);
}

TEST(LevelFileTest, AFileThatCannotBeReadSaysWhy) {
    const testing_support::TempFolder folder;
    // Three ways for a path to fail: it is a folder, nothing is there, or the file is one byte too
    // large. The large file holds just spaces, so the size must be reported before the text is
    // parsed.
    const struct {
        std::filesystem::path path;
        const char* problem;
    } cases[] = {
        {folder.path(), "this is a folder, not a level file"},
        {folder / "missing.json", "cannot open the file: No such file or directory"},
        {folder.write("huge.json", std::string(kMaxFileBytes + 1, ' ')),
         "the file has 1048577 bytes; a level file has at most 1048576"},
    };
    for (const auto& c : cases) {
        try {
            readLevelFile(c.path);
            // Records the failure and goes on, so the remaining paths are still tried; FAIL would
            // leave the test here.
            ADD_FAILURE() << "read " << c.path;
        } catch (const LevelFileError& e) {
            // The message must start its account with the full path as it was given, followed
            // directly by the problem.
            EXPECT_THAT(e.what(), HasSubstr(c.path.string() + ": " + c.problem));
        }
    }
}

}  // namespace
