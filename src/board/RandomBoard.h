#pragma once

// Random legal boards, for the differential check, the soak and the tests. The same state
// of the generator gives the same board, so the seed of a board makes it again.
//
// Sides mostly small, now and then the largest; a random choice of one to all seven of the
// shipped colours (board/Palette.h); some obstacles; levels mostly 1 and 2, so that equal
// ones meet and double stacks happen, now and then up to 8 and, rarely, up to the highest;
// pre-built towers; half of the boards without ending decorations, so that their end is
// raised at once. At least one cell holds a building. No name: the caller gives it one.

#include <cstddef>
#include <cstdint>

#include "format/LevelFile.h"
#include "platform/Random.h"

struct RandomBoardRange {
    std::size_t smallestSide = 1;
    std::size_t largestSide = kMaxBoardSide;
    std::int32_t highestLevel = kMaxFloorLevel;
};

LevelDescription randomBoard(platform::Random& random, const RandomBoardRange& range = {});
