#pragma once

// Writes a board back in the level file's cell notation, one string per row: free
// buildings with the floors they carry ("r4+r1"), "#" for obstacles, "." for empty cells.
// Tools print it so a designer sees the result of a move; tests compare against it.

#include <string>
#include <vector>

#include "board/Grid.h"
#include "format/LevelFile.h"

// With `aligned`, the cells of a column line up.
std::vector<std::string> describeBoard(const Grid& grid, const LevelDescription& level,
                                       bool aligned = true);
// One tower from its bottom building up, e.g. "r4+r1"; "?" stands for a colour the palette lacks.
std::string describeTower(const Building& bottom, const LevelDescription& level);
