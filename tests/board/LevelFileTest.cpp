/*
 * Feeds level files as JSON text to parseLevelText and checks both what a good file becomes and
 * how a bad one is refused. Good files show the cell notation, the two ways to write a colour, and
 * the optional keys, whose absence must stay distinguishable from an empty or default value. Bad
 * files run through one parameterised test, which expects a LevelFileError whose message names the
 * file, the place and the problem.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "board/LevelFile.h"

namespace {

using ::testing::HasSubstr;

TEST(LevelFileTest, ReadsRowsTokensTowersAndPalette) {
    // Cells are separated by any run of spaces, so the first row holds four cells although its
    // columns are padded for reading.
    const LevelDescription level = parseLevelText(R"({
        "name": "First steps",
        "palette": { "r": "#E53935", "b": [0.12, 0.53, 0.90, 1.0] },
        "grid": [ "r1 .  #  b1", ".  r1 .  .", "b2 .  r1+r1+b12 b1" ],
        "endingObjects": ["tree", "bush"]
    })",
                                                  "first.json");
    EXPECT_EQ(level.name, "First steps");
    ASSERT_EQ(level.height(), 3U);
    ASSERT_EQ(level.width(), 4U);
    EXPECT_EQ(level.rows[0][2].kind, CellSpec::Kind::Obstacle);
    EXPECT_EQ(level.rows[1][0].kind, CellSpec::Kind::Empty);
    // A tower is written bottom first with its floors joined by plus signs, and a level may have
    // several digits: r1+r1+b12 gives three floors, the last of level 12.
    EXPECT_EQ(level.rows[2][2].floors, (std::vector<FloorSpec>{{'r', 1}, {'r', 1}, {'b', 12}}));
    // Hex pairs are scaled by 255, so E5 (229) becomes about 0.898, while the array form already
    // holds components from 0 to 1 and is taken as it stands.
    EXPECT_NEAR(level.palette.at('r').r, 0xE5 / 255.0f, 1e-6);
    EXPECT_EQ(level.palette.at('b').g, 0.53f);
    // Looking up a letter by its colour has one answer only because a palette with two letters of
    // the same colour is refused, as a case further down checks.
    EXPECT_EQ(level.letterOf(level.palette.at('b')), 'b');
    ASSERT_TRUE(level.endingObjects.has_value());
    EXPECT_EQ(*level.endingObjects, (std::vector<std::string>{"tree", "bush"}));
}

TEST(LevelFileTest, AbsentEndingObjectsMeanTheStandardSetAndAnEmptyListMeansNone) {
    const auto absent =
        parseLevelText(R"({"palette": {"r": "#ff0000"}, "grid": ["r1"]})", "a.json");
    // An unset optional and an empty list mean different things to the reader of the level, so the
    // parser must not fold one into the other.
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
    // The swipes are stored as bare letters: "R, D L" becomes "RDL".
    EXPECT_EQ(recorded.solution, "RDL") << "spaces and commas are only for reading";
    EXPECT_EQ(recorded.par, 3);
    EXPECT_TRUE(recorded.deadEndsIntended);
    // "none" is accepted and reads the same as leaving the key out, whereas an unknown word such
    // as "yes" is refused below.
    const auto plain = parseLevelText(
        R"({"palette": {"r": "#ff0000"}, "grid": ["r1"], "deadEnds": "none"})", "b.json");
    // A solution and a par that were never recorded stay unset instead of turning into an empty
    // string or 0.
    EXPECT_FALSE(plain.solution.has_value());
    EXPECT_FALSE(plain.par.has_value());
    EXPECT_FALSE(plain.deadEndsIntended);
}

// The name becomes part of the test's own name, so it must be unique and made of letters and
// digits. The place and the problem are fragments to find anywhere in the message, not the whole
// of it.
struct BadLevel {
    const char* name;
    const char* text;
    const char* place;
    const char* problem;
};

class BadLevelFileTest : public ::testing::TestWithParam<BadLevel> {};

TEST_P(BadLevelFileTest, IsRefusedWithTheFileThePlaceAndTheProblem) {
    const BadLevel& bad = GetParam();
    try {
        parseLevelText(bad.text, "levels/bad.json");
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test through the framework.
        FAIL() << "accepted: " << bad.text;
    } catch (const LevelFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr("levels/bad.json: "));
        EXPECT_THAT(e.what(), HasSubstr(bad.place));
        EXPECT_THAT(e.what(), HasSubstr(bad.problem));
    }
}

// Rows and columns in messages count from 1: in ". ." and ". r1.5" the bad cell is row 2, column
// 2. Most cases spoil a single thing in an otherwise good level, so the message can only come from
// the rule being tested. In the case of two letters with one colour, #ff0000 and [1, 0, 0, 1] are
// the same colour once the hex form is scaled, which shows that colours are compared after reading
// and not as text.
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
                 "\"deadEnds\"", "\"intended\""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
