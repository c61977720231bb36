#pragma once

// How well a level went when its board was played to its end: its swipes against its par,
// in stars, and against the best kept for it.

#include <cstdint>
#include <optional>

struct LevelResult {
    std::int32_t swipes = 0;
    std::optional<std::int32_t> par;
    std::optional<int> stars;          // with a par: 3, 2 or 1
    std::optional<std::int32_t> best;  // the fewest swipes kept for the level, this one counted
    bool newBest = false;              // it beat the best kept before it
};

// Three at par or fewer swipes, two at up to par + 2, one otherwise.
int starsFor(std::int32_t swipes, std::int32_t par);
