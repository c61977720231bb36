/*
 * Turns the JSON text of a level into a LevelDescription and throws LevelFileError at the first
 * thing that breaks the notation. Loading runs in three layers: readLevelFile gets the bytes,
 * parseLevelFile demands a building, and parseLevelText does the parsing itself. Inside
 * parseLevelText the order matters: the source name is stored first because the helpers take it
 * from the level for their messages, and the palette is complete before the grid because each
 * floor's letter is looked up in it. Failures all leave by exception, so a caller gets a whole
 * description or none.
 */
#include "format/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "format/Notation.h"
#include "platform/FileBytes.h"
#include "platform/HexColor.h"
#include "platform/JsonText.h"
#include "util/SameColour.h"

namespace {

using Json = nlohmann::json;

// Builds "source: where: what", dropping the middle part when `where` is empty. It never returns,
// so code after a failed check may rely on what was checked, such as dereferencing an optional.
[[noreturn]] void fail(const std::string& source, const std::string& where,
                       const std::string& what) {
    throw LevelFileError(source + ": " + (where.empty() ? "" : where + ": ") + what);
}

// Text from the file as a quoted string, control characters and broken UTF-8 escaped, so
// that nothing in it can cut a message short or garble a terminal.
std::string inQuotes(std::string_view text) {
    // The replace handler matters: with the default one, dump throws on broken UTF-8, and the
    // reader would see a JSON exception instead of the message being built.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Accepts two forms, a hex string that parseHexColor decodes or an array of exactly four numbers.
// Anything else ends in the same message, which shows both.
platform::Color parseColor(const Json& value, const std::string& source, const std::string& where) {
    const std::string expected =
        "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or four numbers [r, g, b, a] from 0 to 1";
    float channels[4] = {0, 0, 0, 1};
    if (value.is_string()) {
        const std::optional<platform::Color> color =
            platform::parseHexColor(value.get<std::string>());
        if (!color) fail(source, where, expected);
        return *color;
    } else if (value.is_array() && value.size() == 4) {
        for (std::size_t i = 0; i < 4; ++i) {
            if (!value[i].is_number()) fail(source, where, expected);
            const double channel = value[i].get<double>();
            // The range is tested on the double, before narrowing. 1.00000001 is rejected here,
            // while as a float it would have rounded to exactly 1.
            if (!(channel >= 0.0 && channel <= 1.0)) fail(source, where, expected);
            channels[i] = static_cast<float>(channel);
        }
    } else {
        fail(source, where, expected);
    }
    // Only the array branch arrives here; the string branch has returned and the last one has
    // thrown.
    return {channels[0], channels[1], channels[2], channels[3]};
}

// Where a token stands, for messages. Columns count cells, not characters, and describe() adds one
// to both numbers: row 0, column 2 reads "grid row 1, column 3".
struct TokenPlace {
    std::size_t row;     // 0-based
    std::size_t column;  // 0-based cell position in the row
    std::string token;
    std::string describe() const {
        return "grid row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
               " (" + inQuotes(token) + ")";
    }
};

// Reads one floor, a letter followed by its level, from a piece that parseCell has cut at the plus
// signs. The checks go from left to right, so the message names the first part that is wrong.
FloorSpec parseFloor(std::string_view text, const LevelDescription& level,
                     const TokenPlace& place) {
    // An empty piece comes from a plus with nothing on one side, as in "+r1", "r1+" or "r1++b1".
    if (text.empty()) fail(level.source, place.describe(), "a tower floor is missing around \"+\"");
    const char letter = text[0];
    // The cast is needed because isalpha is undefined for negative values, which a byte of 0x80 or
    // more gives where char is signed.
    if (!std::isalpha(static_cast<unsigned char>(letter))) {
        fail(level.source, place.describe(),
             "unknown cell; a cell is \".\" (empty), \"#\" (obstacle), or a palette letter and a "
             "level such as \"r1\"");
    }
    // Letters are case-sensitive: "R1" needs an "R" in the palette even when "r" is there.
    if (!level.palette.contains(letter)) {
        fail(level.source, place.describe(),
             std::string("the palette has no letter \"") + letter + "\"");
    }
    const std::string_view digits = text.substr(1);
    if (digits.empty())
        fail(level.source, place.describe(),
             std::string("\"") + letter + "\" needs a level, such as \"" + letter + "1\"");
    const auto tooLarge = [&] {
        fail(level.source, place.describe(),
             "the level is too large; levels go from 1 to " + std::to_string(kMaxFloorLevel));
    };
    // Parsing into 64 bits lets a level such as 5000000000, too big for 32 bits, still be read and
    // then refused by the limit below.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Tested before the general error, so that a number too long even for 64 bits is called too
    // large and not "not a whole number".
    if (error == std::errc::result_out_of_range) tooLarge();
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "r1x" parses as 1 with "x" left over. A minus sign is accepted, so "r-1" passes here and
    // fails the next check.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        fail(level.source, place.describe(),
             "the level " + inQuotes(digits) + " is not a whole number");
    }
    if (value < 1) fail(level.source, place.describe(), "levels start at 1");
    if (value > kMaxFloorLevel) tooLarge();
    // The value is between 1 and kMaxFloorLevel here, so the narrowing loses nothing.
    return {letter, static_cast<std::int32_t>(value)};
}

// Turns one token into a cell. The two fixed tokens must match whole; ".+r1" is taken for a tower
// and fails in parseFloor on its first piece.
CellSpec parseCell(const LevelDescription& level, const TokenPlace& place) {
    if (place.token == kEmptyCellToken) return {CellSpec::Kind::Empty, {}};
    if (place.token == kObstacleToken) return {CellSpec::Kind::Obstacle, {}};
    CellSpec cell{CellSpec::Kind::Building, {}};
    std::string_view rest = place.token;
    while (true) {
        // Checked before a floor is added, so eight floors pass and a ninth piece fails before it
        // is parsed.
        if (cell.floors.size() == kMaxTowerFloors) {
            fail(level.source, place.describe(),
                 "a tower in a level file has at most " + std::to_string(kMaxTowerFloors) +
                     " floors");
        }
        // Without a plus, find gives npos and substr takes all that remains: "r1+r1+b2" yields
        // "r1", "r1" and "b2", pushed bottom first.
        const auto plus = rest.find('+');
        cell.floors.push_back(parseFloor(rest.substr(0, plus), level, place));
        if (plus == std::string_view::npos) break;
        // After a trailing plus this leaves an empty view, and the loop must run once more so that
        // parseFloor can report the missing floor.
        rest = rest.substr(plus + 1);
    }
    return cell;
}

// Splits at runs of white space, so rows may be padded to line up their columns. A blank row gives
// no tokens, which the caller rejects.
std::vector<std::string> splitTokens(const std::string& row) {
    std::vector<std::string> tokens;
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    for (std::size_t i = 0; i < row.size();) {
        while (i < row.size() && isSpace(row[i]))
            ++i;
        const std::size_t start = i;
        while (i < row.size() && !isSpace(row[i]))
            ++i;
        // With trailing blanks the last round finds no characters, and this test keeps an empty
        // token from being counted as a cell.
        if (i > start) tokens.push_back(row.substr(start, i - start));
    }
    return tokens;
}

// The characters of UTF-8 text; none when it is not UTF-8.
std::optional<std::vector<char32_t>> utf8Characters(std::string_view text) {
    std::vector<char32_t> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 110 means two bytes, 1110 three, 11110
        // four. A continuation byte (10) cannot start a character and gives 0.
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        // A sequence cut off by the end of the text is refused here, so the loop below stays
        // within the view.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The mask keeps the payload of the first byte: 0x1f for two bytes, 0x0f for three, 0x07
        // for four. For C3 A9 that leaves 3, and (3 << 6) | 0x29 is 0xE9, "é".
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) return std::nullopt;
            c = (c << 6) | (next & 0x3f);
        }
        characters.push_back(c);
        i += length;
    }
    return characters;
}

// A tip is one short line of text that the game's font can draw (Latin-1).
std::string readTip(const Json& value, const std::string& source) {
    const std::string expected = "the tip is one line of at most " +
                                 std::to_string(kMaxTipCharacters) +
                                 " characters, such as \"Swipe right: the two reds stack\"";
    if (!value.is_string()) fail(source, "\"tip\"", expected);
    const std::string tip = value.get<std::string>();
    // The limit and the font test work on characters, not bytes; "é" takes two bytes but counts
    // once.
    const auto characters = utf8Characters(tip);
    if (!characters) fail(source, "\"tip\"", "the tip is not UTF-8 text");
    // A tip of spaces alone would show as nothing, so it counts as empty. A tab is no space here
    // and falls to the control character test.
    if (characters->empty() ||
        std::all_of(characters->begin(), characters->end(), [](char32_t c) { return c == U' '; }))
        fail(source, "\"tip\"", "the tip is empty; " + expected);
    if (characters->size() > kMaxTipCharacters)
        fail(source, "\"tip\"",
             "the tip has " + std::to_string(characters->size()) + " characters; " + expected);
    for (const char32_t c : *characters) {
        // Covers both control ranges, 0x00 to 0x1f and 0x7f to 0x9f. The second lies inside
        // Latin-1, so the test against 0xff below would let it through.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0))
            fail(source, "\"tip\"", "the tip holds a control character; " + expected);
        if (c > 0xff) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            fail(source, "\"tip\"",
                 std::string("the tip's character ") + code +
                     " is not one the game's font has (it draws Latin-1: letters with their "
                     "accents, digits and punctuation)");
        }
    }
    return tip;
}

// Names the keys readCheckKeys handles, for the unknown-key test in parseLevelText. A new key of
// this kind must be added in both places and in that test's message.
bool isCheckKey(const std::string& key) {
    return key == "solution" || key == "par" || key == "deadEnds";
}

// The keys that `skystack check` proves: "solution", "par" and "deadEnds".
void readCheckKeys(const Json& doc, LevelDescription& level) {
    // Each key is optional, and an absent one leaves the field at its default. The values are
    // checked for form only: par is not compared with the length of the solution.
    const std::string& source = level.source;
    if (doc.contains("solution")) {
        const Json& value = doc["solution"];
        const std::string expected =
            "the solution is a string of swipes R, L, U and D, such as \"R D L\"";
        if (!value.is_string()) fail(source, "\"solution\"", expected);
        std::string swipes;
        // Stores the bare letters: "R, D L" becomes "RDL". A string of separators alone leaves
        // nothing and is refused after the loop.
        for (const char c : value.get<std::string>()) {
            if (c == ' ' || c == ',') continue;
            if (c != 'R' && c != 'L' && c != 'U' && c != 'D') {
                fail(source, "\"solution\"",
                     std::string("\"") + c + "\" is not a swipe; " + expected);
            }
            swipes += c;
        }
        if (swipes.empty()) fail(source, "\"solution\"", expected);
        level.solution = std::move(swipes);
    }
    if (doc.contains("par")) {
        const Json& value = doc["par"];
        // A number written 2.0 is not an integer to the JSON library and is refused. An unsigned
        // value beyond the 64-bit signed range turns negative in the conversion and fails the
        // lower bound.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
            value.get<std::int64_t>() > INT32_MAX) {
            fail(source, "\"par\"", "the par is a whole number of swipes, 1 or more");
        }
        level.par = static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    if (doc.contains("deadEnds")) {
        const Json& value = doc["deadEnds"];
        if (!value.is_string() || (value != "intended" && value != "none")) {
            fail(source, "\"deadEnds\"",
                 "\"intended\" when positions that can never end are meant, or \"none\"");
        }
        // "none" gives the same result as leaving the key out.
        level.deadEndsIntended = value == "intended";
    }
}

}  // namespace

// Walks the map in letter order, so the first matching letter wins.
char LevelDescription::letterOf(platform::Color color) const {
    for (const auto& [letter, c] : palette) {
        if (sameColour(c, color)) return letter;
    }
    return 0;
}

LevelDescription parseLevelText(std::string_view text, const std::string& source) {
    LevelDescription level;
    level.source = source;
    Json doc;
    // JSON errors are rethrown as LevelFileError, so callers have one type to catch for bad text.
    // The pointer to the place is left out when it is empty.
    try {
        doc = platform::parseJsonText(text);
    } catch (const platform::JsonTextError& e) {
        fail(source, e.pointer().empty() ? "" : "at " + e.pointer(), e.describe());
    }
    if (!doc.is_object())
        fail(source, "", "a level file is a JSON object with \"grid\" and \"palette\"");
    // Unknown keys are errors, so a misspelt optional key such as "tips" is reported and not
    // silently ignored.
    for (const auto& [key, value] : doc.items()) {
        if (key != "name" && key != "palette" && key != "grid" && key != "endingObjects" &&
            key != "tip" && !isCheckKey(key)) {
            fail(source, inQuotes(key),
                 "unknown key; a level has \"name\", \"palette\", \"grid\", "
                 "\"endingObjects\", \"solution\", \"par\", \"deadEnds\" and \"tip\"");
        }
    }
    if (doc.contains("name")) {
        if (!doc["name"].is_string()) fail(source, "\"name\"", "the name is a string");
        level.name = doc["name"].get<std::string>();
        // Tools print the name as it stands; a control character would garble a terminal.
        const bool control = std::any_of(level.name.begin(), level.name.end(), [](char c) {
            // Without the cast, bytes of UTF-8 letters would be negative where char is signed and
            // would count as control characters.
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        });
        if (control)
            fail(source, "\"name\"",
                 "the name " + inQuotes(level.name) + " holds a control character");
    }

    if (doc.contains("tip")) level.tip = readTip(doc["tip"], source);

    if (!doc.contains("palette") || !doc["palette"].is_object()) {
        fail(source, "\"palette\"",
             "the palette is an object from letters to colours, such as {\"r\": \"#E53935\"}");
    }
    if (doc["palette"].size() > kMaxColours) {
        fail(source, "\"palette\"",
             "the palette has " + std::to_string(doc["palette"].size()) +
                 " letters; a level has at most " + std::to_string(kMaxColours) + " colours");
    }
    for (const auto& [key, value] : doc["palette"].items()) {
        const std::string where = "palette " + inQuotes(key);
        // The size is in bytes, so a letter such as "é", two bytes in UTF-8, is refused as well.
        if (key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0]))) {
            fail(source, where, "palette keys are single letters");
        }
        const platform::Color color = parseColor(value, source, where);
        // Compares each colour with those already stored, which covers every pair once. Buildings
        // are told apart by colour, so two letters for one colour would look like two kinds and
        // act as one.
        for (const auto& [other, otherColor] : level.palette) {
            if (sameColour(otherColor, color)) {
                fail(source, where,
                     std::string("the letters \"") + other + "\" and " + inQuotes(key) +
                         " have the same colour, so their buildings would stack together");
            }
        }
        level.palette[key[0]] = color;
    }

    if (!doc.contains("grid"))
        fail(source, "\"grid\"", "the level has no rows; \"grid\" is a list of row strings");
    const Json& grid = doc["grid"];
    if (!grid.is_array()) fail(source, "\"grid\"", "\"grid\" is a list of row strings");
    if (grid.empty()) fail(source, "\"grid\"", "the level has no rows");
    if (grid.size() > kMaxBoardSide) {
        fail(source, "\"grid\"",
             "the level has " + std::to_string(grid.size()) + " rows; a board has at most " +
                 std::to_string(kMaxBoardSide));
    }
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const std::string where = "grid row " + std::to_string(r + 1);
        if (!grid[r].is_string())
            fail(source, where, "each row is a string of cells such as \"r1 . # b1\"");
        const std::vector<std::string> tokens = splitTokens(grid[r].get<std::string>());
        if (tokens.empty()) fail(source, where, "the row has no cells");
        if (tokens.size() > kMaxBoardSide) {
            fail(source, where,
                 "the row has " + std::to_string(tokens.size()) + " cells; a row has at most " +
                     std::to_string(kMaxBoardSide));
        }
        // Row 1 sets the width for the rest. It is stored at the end of the first round, so
        // front() exists whenever r is above 0.
        if (r > 0 && tokens.size() != level.rows.front().size()) {
            fail(source, where,
                 "the row has " + std::to_string(tokens.size()) + " cells but row 1 has " +
                     std::to_string(level.rows.front().size()) +
                     "; every row has the same number of cells");
        }
        std::vector<CellSpec> row;
        for (std::size_t c = 0; c < tokens.size(); ++c)
            row.push_back(parseCell(level, {r, c, tokens[c]}));
        level.rows.push_back(std::move(row));
    }

    // An absent key leaves the optional empty, meaning the standard set, while [] stores an empty
    // list. The two must stay distinct.
    if (doc.contains("endingObjects")) {
        const Json& ending = doc["endingObjects"];
        if (!ending.is_array())
            fail(source, "\"endingObjects\"", "a list of decoration names, such as [\"tree\"]");
        std::vector<std::string> names;
        for (std::size_t i = 0; i < ending.size(); ++i) {
            if (!ending[i].is_string() || ending[i].get<std::string>().empty()) {
                fail(source, "endingObjects entry " + std::to_string(i + 1),
                     "decoration names are non-empty strings");
            }
            names.push_back(ending[i].get<std::string>());
        }
        level.endingObjects = std::move(names);
    }
    readCheckKeys(doc, level);
    return level;
}

LevelDescription parseLevelFile(std::string_view text, const std::string& source) {
    LevelDescription level = parseLevelText(text, source);
    // parseLevelText accepts a board without buildings; this check is what parseLevelFile adds to
    // it.
    const bool anyBuilding = std::any_of(level.rows.begin(), level.rows.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(), [](const CellSpec& cell) {
            return cell.kind == CellSpec::Kind::Building;
        });
    });
    if (!anyBuilding) {
        fail(source, "\"grid\"", "the level has no building; place at least one, such as \"r1\"");
    }
    return level;
}

// Checks what can be told without opening the file, then reads and parses it with the path as the
// source name in messages.
LevelDescription readLevelFile(const std::filesystem::path& path) {
    // With an error code the filesystem calls do not throw. When one fails, as for a missing file,
    // the code goes on to the read, which reports the reason.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw LevelFileError(path.string() + ": this is a folder, not a level file");
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxFileBytes) {
        throw LevelFileError(path.string() + ": the file has " + std::to_string(size) +
                             " bytes; a level file has at most " + std::to_string(kMaxFileBytes));
    }
    // Stays 0 when the reader gives no cause, and the message then ends without a system error
    // text.
    int reason = 0;
    const std::optional<std::string> text = platform::readFileBytes(path, &reason);
    if (!text) {
        throw LevelFileError(path.string() + ": cannot open the file" +
                             (reason != 0 ? std::string(": ") + std::strerror(reason) : ""));
    }
    return parseLevelFile(*text, path.string());
}
