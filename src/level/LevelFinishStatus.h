#pragma once

#include <cstdint>
#include <string>

namespace Brevant::GameManager::Level {

// How a level was made to finish; None when it judged its own result.
enum class LevelFinishStatus : std::int32_t {
    None = 0,
    Win = 1,
    Lose = 2,
    Draw = 3,   // reported not won, with satisfaction 0
    Retry = 4,  // the same level can be played again; the result counts nothing
};

// The value's name ("None", "Win", ...), or its number for a value outside the enumeration.
std::string ToString(LevelFinishStatus status);

}  // namespace Brevant::GameManager::Level
