/*
 * Writes a LevelDescription as JSON text, assembled by hand so that the key order and the aligned
 * grid are kept. Strings go through jsonString for quoting, colours through colourText and cells
 * through cellToken. Palette and grid are written in every case, so each optional key after them
 * can start with its own comma. Values equal to the reader's defaults are left out.
 */
#include "format/LevelFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "format/Notation.h"

namespace {

// dump throws on text that is not valid UTF-8, so such a name or tip stops the writing.
std::string jsonString(const std::string& text) {
    return nlohmann::json(text).dump();
}

// "#RRGGBB" when every channel is a whole number of 255ths and the colour is opaque.
std::string colourText(platform::Color c) {
    const float channels[3] = {c.r, c.g, c.b};
    int bytes[3] = {};
    bool whole = c.a == 1.0f;
    for (int i = 0; i < 3 && whole; ++i) {
        // Rounds to the nearest byte, then checks that the byte divided by 255 gives back exactly
        // the same float. 0.5 rounds to 128, but 128/255 is about 0.502, so that colour is written
        // as four numbers.
        bytes[i] = static_cast<int>(std::lround(channels[i] * 255.0f));
        whole = static_cast<float>(bytes[i]) / 255.0f == channels[i];
    }
    if (whole) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
        return jsonString(text);
    }
    nlohmann::json numbers = nlohmann::json::array({c.r, c.g, c.b, c.a});
    return numbers.dump();
}

}  // namespace

// A building needs at least one floor; with none the token is empty and the row would read back
// one cell short.
std::string cellToken(const CellSpec& cell) {
    switch (cell.kind) {
        case CellSpec::Kind::Empty:
            return std::string(kEmptyCellToken);
        case CellSpec::Kind::Obstacle:
            return std::string(kObstacleToken);
        case CellSpec::Kind::Building:
            break;
    }
    std::string token;
    for (const FloorSpec& floor : cell.floors)
        appendFloor(token, floor.letter, floor.level);
    return token;
}

std::string levelFileText(const LevelDescription& level) {
    std::string out = "{\n";
    if (!level.name.empty()) out += "  \"name\": " + jsonString(level.name) + ",\n";
    out += "  \"palette\": {";
    bool first = true;
    for (const auto& [letter, colour] : level.palette) {
        out +=
            (first ? " " : ", ") + jsonString(std::string(1, letter)) + ": " + colourText(colour);
        first = false;
    }
    out += " },\n";

    std::vector<std::vector<std::string>> tokens;
    // Takes its size from the first row, so no row may be longer. Here x counts rows and y the
    // cells within a row.
    std::vector<std::size_t> widths(level.width(), 1);
    for (const auto& row : level.rows) {
        tokens.emplace_back();
        for (std::size_t y = 0; y < row.size(); ++y) {
            tokens.back().push_back(cellToken(row[y]));
            widths[y] = std::max(widths[y], tokens.back().back().size());
        }
    }
    out += "  \"grid\": [\n";
    for (std::size_t x = 0; x < tokens.size(); ++x) {
        std::string line;
        for (std::size_t y = 0; y < tokens[x].size(); ++y) {
            line += tokens[x][y];
            // Pads to the widest cell of the column plus one space: in a column 5 wide, "." is
            // followed by 5 spaces. The last cell gets none.
            if (y + 1 < tokens[x].size())
                line += std::string(widths[y] - tokens[x][y].size() + 1, ' ');
        }
        out += "    " + jsonString(line) + (x + 1 < tokens.size() ? ",\n" : "\n");
    }
    out += "  ]";
    if (level.endingObjects) {
        out += ",\n  \"endingObjects\": [";
        for (std::size_t i = 0; i < level.endingObjects->size(); ++i)
            out += (i ? ", " : "") + jsonString((*level.endingObjects)[i]);
        out += "]";
    }
    // Puts a space between swipes, "RDL" becoming "R D L"; the reader drops the spaces again.
    if (level.solution) {
        std::string spaced;
        for (const char swipe : *level.solution) {
            if (!spaced.empty()) spaced += ' ';
            spaced += swipe;
        }
        out += ",\n  \"solution\": " + jsonString(spaced);
    }
    if (level.par) out += ",\n  \"par\": " + std::to_string(*level.par);
    if (level.deadEndsIntended) out += ",\n  \"deadEnds\": \"intended\"";
    if (level.tip) out += ",\n  \"tip\": " + jsonString(*level.tip);
    out += "\n}\n";
    return out;
}
