#pragma once

// The games of the differential check, each made from one seed: a random board
// (board/RandomBoard.h) at least 3 cells a side, and a random swipe string to play on it.

#include <cstdint>
#include <vector>

#include "format/Direction.h"
#include "format/LevelFile.h"

namespace diffcheck {

struct TestGame {
    LevelDescription level;
    std::vector<Direction> swipes;
};

TestGame randomTestGame(std::uint64_t seed);

}  // namespace diffcheck
