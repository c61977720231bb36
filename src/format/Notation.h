#pragma once

// The level notation as the tools write a board back (docs/level-format.md, "The notation in
// tools"): a free building followed by the floors it carries, bottom first ("r4+r1"), "."
// for an empty cell, "#" for an obstacle. The game's board (board/BoardNotation.h), the rules
// model's (model/Level.h) and the level file writer (LevelFileWriter.h) write it with these.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kEmptyCellToken = ".";
inline constexpr std::string_view kObstacleToken = "#";

// Appends one floor to a tower's token: "r4" for the bottom one, then "+r1" for each floor
// above it. The letter 0 (a colour the palette lacks) is written "?".
void appendFloor(std::string& tower, char letter, std::int32_t level);

// A board's rows from the tokens of its cells, row 0 first, a space between two cells; with
// `aligned`, every cell as wide as the widest, so that the cells of a column line up.
std::vector<std::string> notationRows(const std::vector<std::vector<std::string>>& tokens,
                                      bool aligned);
