#pragma once

// The board's buildings as JSON, the one form that `skystack sim` prints and the window's
// automation lines carry: one entry per free building (a tower's bottom), with its cell and
// its floors bottom first, each floor's colour as the level file's palette letter.
//
//   {"cell": [0, 2], "floors": [{"color": "r", "level": 1, "floorHeight": 0}, ...]}

#include <nlohmann/json.hpp>

#include "board/Grid.h"
#include "format/LevelFile.h"

nlohmann::ordered_json describeBuildings(const Grid& grid, const LevelDescription& level);
