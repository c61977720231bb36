/*
 * Checks the codes that carry a board in a link. Levels, shipped ones and built ones, go through
 * encodeBoard and decodeBoard and are compared field by field; damaged codes and sealed bit fields
 * with bad contents have to raise a BoardCodeError with the right words and character. sealFields
 * gives hand-written bits a matching check, so that decoding gets past it to the limits behind it.
 * The last test finds codes within links.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/LevelFile.h"
#include "format/Palette.h"
#include "platform/Random.h"
#include "share/BoardCode.h"
#include "support/ShippedLevels.h"

namespace {

using share::BoardCodeError;
using share::decodeBoard;
using share::encodeBoard;

void expectSameLevel(const LevelDescription& a, const LevelDescription& b,
                     const std::string& what) {
    EXPECT_EQ(a.rows, b.rows) << what;
    EXPECT_EQ(a.par, b.par) << what;
    EXPECT_EQ(a.solution, b.solution) << what;
    EXPECT_EQ(a.name, b.name) << what;
    EXPECT_EQ(a.tip, b.tip) << what;
    EXPECT_EQ(a.deadEndsIntended, b.deadEndsIntended) << what;
    ASSERT_EQ(a.palette.size(), b.palette.size()) << what;
    // Equal sizes and every letter of a found in b make the two sets of letters the same. The
    // count is asserted first because at() throws on an absent letter. Channels are compared
    // exactly, without a tolerance.
    for (const auto& [letter, colour] : a.palette) {
        ASSERT_EQ(b.palette.count(letter), 1U) << what << ": " << letter;
        const platform::Color other = b.palette.at(letter);
        EXPECT_EQ(colour.r, other.r) << what << ": " << letter;
        EXPECT_EQ(colour.g, other.g) << what << ": " << letter;
        EXPECT_EQ(colour.b, other.b) << what << ": " << letter;
        EXPECT_EQ(colour.a, other.a) << what << ": " << letter;
    }
}

// The error a code gets; fails the test when it decodes.
BoardCodeError errorOf(const std::string& code) {
    try {
        decodeBoard(code);
    } catch (const BoardCodeError& e) {
        return e;
    }
    // Reached only when nothing was thrown. The empty error lets the caller go on to its other
    // cases after the failure is recorded.
    ADD_FAILURE() << code << " decoded";
    return BoardCodeError("", 0);
}

// A 7x7 board with every cell taken: obstacles, buildings and towers of up to three floors in
// five colours with levels of 1 to 8, a solution of 20 swipes and a name: more than any
// shipped or generated board carries.
LevelDescription denseBoard(std::uint64_t seed) {
    // The seed alone decides the board, so a failing one can be rebuilt from the number in its
    // name.
    platform::Random random(seed);
    LevelDescription level;
    level.name = "Dense board " + std::to_string(seed);
    const std::string letters = "rbygp";
    for (const char letter : letters) {
        for (const PaletteColour& shipped : shippedPalette()) {
            if (shipped.letter == letter) level.palette[letter] = shipped.color;
        }
    }
    level.rows.assign(7, std::vector<CellSpec>(7));
    for (auto& row : level.rows) {
        for (CellSpec& cell : row) {
            if (random.range(0, 6) == 0) {
                cell.kind = CellSpec::Kind::Obstacle;
                continue;
            }
            cell.kind = CellSpec::Kind::Building;
            // range leaves out its upper bound: 1 to 3 floors here, an index of 0 to 4 into the
            // five letters, and levels 1 << 0 to 1 << 3, that is 1, 2, 4 or 8.
            for (int floors = random.range(1, 4); floors > 0; --floors) {
                cell.floors.push_back({letters[static_cast<std::size_t>(random.range(0, 5))],
                                       std::int32_t{1} << random.range(0, 4)});
            }
        }
    }
    std::string solution;
    for (int i = 0; i < 20; ++i)
        solution += "RLUD"[random.range(0, 4)];
    level.solution = solution;
    level.par = 20;
    return level;
}

TEST(BoardCode, EveryShippedLevelComesBackFromItsCodeAndA7x7CodeFitsIn200Characters) {
    for (const auto& file : testing_support::shippedLevels()) {
        const LevelDescription level = readLevelFile(file);
        const std::string code = encodeBoard(level);
        expectSameLevel(level, decodeBoard(code), file.filename().string());
        // The 200 characters are promised for 7x7 boards only; shipped levels of other sizes need
        // only come back whole.
        if (level.width() == 7 && level.height() == 7) {
            EXPECT_LE(code.size(), 200U) << file.filename() << ": " << code;
        }
        // These characters need no percent-encoding in a URL, so a code can stand in a link as it
        // is.
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789-_."),
                  std::string::npos)
            << code;
    }
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const LevelDescription dense = denseBoard(seed);
        const std::string code = encodeBoard(dense);
        EXPECT_LE(code.size(), 200U) << code;
        expectSameLevel(dense, decodeBoard(code), dense.name);
    }
}

TEST(BoardCode, CarriesWhatTheLevelFormatAllows) {
    // Own colours (8 bits a channel, translucent too), letters of either case that are not a
    // shipped colour's own, towers of 8 floors at level 999, a tip, dead ends meant, and the
    // largest board.
    const LevelDescription level = parseLevelFile(
        R"({"name": "Crème brûlée", "palette": {"Q": "#12345680", "r": "#2A52B0", "z": "#FFFFFF"},
            "grid": ["Q999+r1+z2+Q3+r4+z5+Q6+r7 # .", ". z1 r1"], "tip": "Sauté the reds",
            "solution": "R D", "par": 2, "deadEnds": "intended"})",
        "a.json");
    expectSameLevel(level, decodeBoard(encodeBoard(level)), "own colours");

    // Every cell holds a full tower at the highest level, in a colour taken over from the palette
    // above; a letter without a palette entry would make encodeBoard throw.
    LevelDescription largest;
    largest.palette = level.palette;
    largest.rows.assign(kMaxBoardSide, std::vector<CellSpec>(
                                           kMaxBoardSide, CellSpec{CellSpec::Kind::Building, {}}));
    for (auto& row : largest.rows) {
        for (CellSpec& cell : row)
            cell.floors.assign(kMaxTowerFloors, FloorSpec{'z', kMaxFloorLevel});
    }
    const std::string code = encodeBoard(largest);
    EXPECT_LE(code.size(), share::kMaxBoardCodeCharacters);
    expectSameLevel(largest, decodeBoard(code), "the largest board");

    // A long name travels cut at a character's edge.
    LevelDescription named = level;
    // In UTF-8 the é takes two bytes, the 48th and 49th of this name. A cut between them would
    // leave broken text, so the letter goes as a whole and 47 bytes remain.
    named.name = std::string(47, 'a') + "é and more";
    EXPECT_EQ(decodeBoard(encodeBoard(named)).name, std::string(47, 'a'));
}

TEST(BoardCode, RefusesLevelsTheReaderWouldRefuse) {
    LevelDescription level =
        parseLevelFile(R"({"palette": {"r": "#2A52B0"}, "grid": ["r1 r1"]})", "a.json");
    // Each copy gets one fault: a letter outside the palette, a level past 999, a grid without a
    // building, a solution without a swipe.
    LevelDescription missingLetter = level;
    missingLetter.rows[0][0].floors[0].letter = 'x';
    LevelDescription tooHigh = level;
    tooHigh.rows[0][0].floors[0].level = 1000;
    LevelDescription empty = level;
    empty.rows[0] = {CellSpec{}, CellSpec{}};
    LevelDescription noSwipe = level;
    noSwipe.solution = " ";
    for (const LevelDescription& bad : {missingLetter, tooHigh, empty, noSwipe})
        EXPECT_THROW(encodeBoard(bad), std::invalid_argument);
}

// The fields of a 1x1 board in one shipped colour (the game's second, "s", by its own letter),
// then
// `cells` and `rest`.
std::string fieldsOf(const std::string& cells, const std::string& rest = "00000") {
    return "0000 0000 000 1 001 1 " + cells + " " + rest;
}

TEST(BoardCode, RefusesEveryFaultWithWhatAndWhere) {
    const LevelDescription level = readLevelFile(testing_support::shippedLevels().back());
    const std::string code = encodeBoard(level);
    // The edits below reach index 12 and cut characters off the end, so the code must be long
    // enough for them.
    ASSERT_GT(code.size(), 20U);
    std::string changed = code;
    // Swaps in another character of the same alphabet, so that the code stays readable and only
    // its check can tell.
    changed[12] = changed[12] == 'A' ? 'B' : 'A';
    std::string foreign = code;
    foreign[9] = '*';

    struct Case {
        std::string code;
        std::string says;
        std::size_t position;
    };
    // Positions count characters from 1, and 0 stands for the code as a whole. In the sealed cases
    // each character after the leading "1." carries six bits: the 111 of the case that says the
    // game has 7 starts at bit 13, in the third group of six, which is character 2 + 3 = 5. In the
    // first sealed case 1111101000 is binary for 1000.
    const std::vector<Case> cases{
        {"", "empty", 0},
        {code.substr(2), "does not begin with its version", 1},
        {"2" + code.substr(1), "version 2, made by a newer Skystack", 1},
        {"0" + code.substr(1), "no version 0", 1},
        {foreign, "\"*\" is not a character of a board's code", 10},
        {code.substr(0, code.size() - 3), "breaks off after character", code.size() - 3},
        {code + "Ab", "more follows", code.size() + 1},
        {changed, "does not check out", 0},
        {std::string(9000, 'A'), "at most 8192", 8193},
        // Codes that check out, as a crafted link's would, with fields past the limits.
        {share::sealFields(fieldsOf("10 000000000 1111101000")), "level 1000 is more than 999", 7},
        {share::sealFields(fieldsOf("11 111 1 1 1 1 1 1 1 1 1")), "9 floors", 6},
        {share::sealFields("0000 0000 000 1 111 1 10 1 00000"), "the game has 7", 5},
        {share::sealFields("0000 0000 001 1 001 1 1 010 0 010010 10 0 1 00000"),
         "letter \"s\" twice", 6},
        {share::sealFields("0000 0000 010 1 001 1 1 010 1 1 011 1 10 11 1 00000"),
         "and no colour 4", 8},
        {share::sealFields(fieldsOf("01")), "no building", 6},
        {share::sealFields(fieldsOf("10 1", "01000 1")), "no swipe", 7},
        {share::sealFields(fieldsOf("10 1", "00010 010 00000000")), "name is not", 7},
        {share::sealFields(fieldsOf("10 1", "00000 1")), "more than a board", 7},
    };
    for (const Case& c : cases) {
        const BoardCodeError error = errorOf(c.code);
        EXPECT_NE(error.message().find(c.says), std::string::npos)
            << c.code.substr(0, 80) << ": " << error.message();
        EXPECT_EQ(error.position(), c.position) << c.code.substr(0, 80) << ": " << error.what();
        // A fault with a place names it at the front of what(); rfind limited to index 0 tests
        // just the beginning.
        if (c.position > 0) {
            const std::string prefix = "at character " + std::to_string(c.position) + ": ";
            EXPECT_EQ(std::string(error.what()).rfind(prefix, 0), 0U) << error.what();
        }
    }
}

TEST(BoardCode, NoChangedOrCutCharacterMakesAnotherBoard) {
    // Needs at least 26 shipped levels.
    const std::string code = encodeBoard(readLevelFile(testing_support::shippedLevels()[25]));
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // Tries every single replacement from the alphabet at every place, the version and its dot
    // included, and every shorter length from 0 up.
    for (std::size_t at = 0; at < code.size(); ++at) {
        for (const char other : alphabet) {
            if (other == code[at]) continue;
            std::string changed = code;
            changed[at] = other;
            EXPECT_THROW(decodeBoard(changed), BoardCodeError) << changed;
        }
        EXPECT_THROW(decodeBoard(code.substr(0, at)), BoardCodeError) << at;
    }
}

TEST(BoardCode, FindsTheCodeInALink) {
    const std::string code = "1.KBRIAAlQ";
    // The old fragment is replaced, not added to.
    EXPECT_EQ(share::boardLink("https://example.org/skystack/#old", code),
              "https://example.org/skystack/#b=" + code);
    struct Case {
        std::string text;
        std::optional<std::string> code;
    };
    // The code may come as a whole link, a fragment, a b= field among others, or bare. Text
    // without a code gives nullopt rather than an error.
    for (const Case& c : std::vector<Case>{
             {"https://example.org/skystack/#b=" + code, code},
             {"#b=" + code, code},
             {"b=" + code, code},
             {"x=1&b=" + code + "&y=2", code},
             {code, code},
             {"https://example.org/skystack/", std::nullopt},
             {"#level=3", std::nullopt},
         }) {
        EXPECT_EQ(share::codeInLink(c.text), c.code) << c.text;
    }
}

}  // namespace
