#pragma once

// How a tower grows when a building climbs onto it. The board (board/Building.cpp), the
// motion of a double stack (presentation/BuildingMotion.cpp) and the rules model
// (model/Rules.cpp) all stack by these, so that the game and the model cannot drift apart.

#include <algorithm>
#include <cstdint>

#include "util/SaturatingAdd.h"

namespace rules {

// A climbing building of the tower's own level makes a double stack.
constexpr bool isDoubleStack(std::int32_t climbing, std::int32_t tower) {
    return climbing == tower;
}

// The tower's level after a building of level `climbing` climbs onto a tower of level
// `tower`: the sum, doubled for a double stack, saturating at the 32-bit limits. The
// climbing building keeps its own level.
constexpr std::int32_t combinedLevel(std::int32_t climbing, std::int32_t tower) {
    const std::int32_t sum = saturatingAdd(climbing, tower);
    return isDoubleStack(climbing, tower) ? saturatingAdd(sum, sum) : sum;
}

// A double stack by a building that carries floors drops copies of it onto the tower, one
// per level of the stacking building, but never more than this: levels double with every
// double stack, and copies cost memory and frames. The tower's level is the sum all the same.
inline constexpr std::int32_t kMaxDoubleStackCopies = 16;

constexpr std::int32_t doubleStackCopies(std::int32_t stackingLevel) {
    return std::min(stackingLevel, kMaxDoubleStackCopies);
}

}  // namespace rules
