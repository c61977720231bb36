#pragma once

// The designers' level file: a board written as rows of cell tokens.
//
//   {
//     "name": "First steps",
//     "palette": { "r": "#E53935", "b": [0.12, 0.53, 0.90, 1.0] },
//     "grid": [
//       "r1 .  #  b1",
//       ".  r1 .  .",
//       "b2 .  r1+r1 b1"
//     ],
//     "endingObjects": ["tree", "bush"],
//     "solution": "R D",
//     "par": 2,
//     "deadEnds": "intended",
//     "tip": "Swipe right: the two reds stack"
//   }
//
// Tokens: "." an empty walkable cell, "#" an obstacle, a palette letter and a level for a
// building ("r1", "b12"), floors joined by "+" for a pre-built tower, bottom first
// ("r1+r1+b2"). docs/level-format.md has the whole story.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

// The limits of a level file. They keep the largest legal board within memory, and a
// move on it well within a frame (bench/LargeBoardBench.cpp measures it); the level
// format guide states them.
inline constexpr std::size_t kMaxBoardSide = 16;          // rows, and cells in a row
inline constexpr std::size_t kMaxTowerFloors = 8;         // floors of one pre-built tower
inline constexpr std::int32_t kMaxFloorLevel = 999;       // the level of one floor
inline constexpr std::size_t kMaxColours = 8;             // letters of the palette
inline constexpr std::uintmax_t kMaxFileBytes = 1 << 20;  // the largest board takes ~10 KB
inline constexpr std::size_t kMaxTipCharacters = 44;      // one readable line on a phone

// A level file that cannot be used; the message names the file and the place.
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FloorSpec {
    char letter = 0;
    std::int32_t level = 1;
    friend bool operator==(const FloorSpec&, const FloorSpec&) = default;
};

struct CellSpec {
    enum class Kind { Empty, Obstacle, Building };
    Kind kind = Kind::Empty;
    std::vector<FloorSpec> floors;  // bottom first; only for Kind::Building
    friend bool operator==(const CellSpec&, const CellSpec&) = default;
};

struct LevelDescription {
    std::string source;  // the file it came from, for messages
    std::string name;
    std::map<char, platform::Color> palette;
    std::vector<std::vector<CellSpec>> rows;  // row 0 first
    // Names of the ending decorations; absent: the game's standard set.
    std::optional<std::vector<std::string>> endingObjects;
    // What the designer recorded, for `skystack check` to prove: a shortest ending as swipe
    // letters ("RDLU"), its length, and whether positions that can never end are meant.
    std::optional<std::string> solution;
    std::optional<std::int32_t> par;
    bool deadEndsIntended = false;
    // A line shown while the level plays, for the levels that teach something new.
    std::optional<std::string> tip;

    std::size_t width() const { return rows.empty() ? 0 : rows.front().size(); }
    std::size_t height() const { return rows.size(); }
    // The palette letter of a colour, or 0 when no letter has it.
    char letterOf(platform::Color color) const;
};

// Reads the notation: every key, row and cell, within the limits above. Throws
// LevelFileError naming `source` and the place.
LevelDescription parseLevelText(std::string_view text, const std::string& source);
// A whole level: the notation, and a board that can be played (at least one building).
LevelDescription parseLevelFile(std::string_view text, const std::string& source);
// parseLevelFile on the file's text; a folder or a file that cannot be read says so.
LevelDescription readLevelFile(const std::filesystem::path& path);
