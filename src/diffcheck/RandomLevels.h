#pragma once

// Random boards for the differential check, each made from one seed: sizes from 3 x 3 to
// 8 x 8, some obstacles, one to seven of the game's colours, levels from 1 to 8 (many equal
// ones, for double stacks), pre-built towers, with and without ending decorations; and a
// random swipe string to play on it.

#include <cstdint>
#include <vector>

#include "format/LevelFile.h"
#include "model/Direction.h"

namespace diffcheck {

struct TestGame {
    LevelDescription level;
    std::vector<model::Direction> swipes;
};

TestGame randomTestGame(std::uint64_t seed);

}  // namespace diffcheck
