/*
 * Writes levels out as text and checks the result in two ways. Reading the text back must give an
 * equal level, so the reader is the judge of the content; the layout is checked by searching the
 * text for exact pieces.
 */
#include <gtest/gtest.h>

#include "format/LevelFile.h"
#include "format/LevelFileWriter.h"

namespace {

// Equal sizes together with at() on each letter mean that both palettes have the same letters.
// Channels are compared exactly, so a colour must not drift when it is written.
void expectSameLevel(const LevelDescription& a, const LevelDescription& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.rows, b.rows);
    ASSERT_EQ(a.palette.size(), b.palette.size());
    for (const auto& [letter, colour] : a.palette) {
        const platform::Color other = b.palette.at(letter);
        EXPECT_EQ(colour.r, other.r) << letter;
        EXPECT_EQ(colour.g, other.g) << letter;
        EXPECT_EQ(colour.b, other.b) << letter;
        EXPECT_EQ(colour.a, other.a) << letter;
    }
    EXPECT_EQ(a.endingObjects, b.endingObjects);
    EXPECT_EQ(a.solution, b.solution);
    EXPECT_EQ(a.par, b.par);
    EXPECT_EQ(a.deadEndsIntended, b.deadEndsIntended);
}

TEST(LevelFileWriter, WritesAFileThatReadsAsTheSameLevel) {
    for (const char* text : {
             R"({"name": "Tall \"order\"", "palette": {"r": "#D2402F", "b": [0.12, 0.53, 0.9, 0.5]},
                 "grid": ["r1+b2 . #", ". b12 r1"], "endingObjects": ["tree"],
                 "solution": "R D", "par": 2, "deadEnds": "intended"})",
             R"({"palette": {"y": "#F4D23C"}, "grid": ["y1", "."]})",
         }) {
        const LevelDescription level = parseLevelText(text, "a.json");
        const std::string written = levelFileText(level);
        expectSameLevel(parseLevelText(written, "b.json"), level);
    }
}

TEST(LevelFileWriter, LinesTheColumnsUpAndWritesShippedColoursAsHex) {
    const LevelDescription level =
        parseLevelText(R"({"palette": {"r": "#D2402F"}, "grid": ["r1+r1 . ", ". r1"]})", "a.json");
    const std::string written = levelFileText(level);
    EXPECT_NE(written.find("\"r\": \"#D2402F\""), std::string::npos) << written;
    EXPECT_NE(written.find("\"r1+r1 .\""), std::string::npos) << written;
    // The first column is as wide as "r1+r1", five characters, so the dot gets four spaces of
    // padding and one as separator. The last cell in a row gets no padding.
    EXPECT_NE(written.find("\".     r1\""), std::string::npos) << written;
}

}  // namespace
