#pragma once

// The result of one finished level, made anew for each finish and handed to every
// listener of the finish; listeners only read it.

#include <cstdint>
#include <string>

#include "level/LevelFinishStatus.h"

namespace Brevant::GameManager::Level {

class BaseLevel;

class LevelData {
public:
    std::int32_t EarnedMoney = 0;
    LevelFinishStatus ForcedStatus = LevelFinishStatus::None;
    float Satisfaction = 0.0f;
    std::int32_t Score = 0;
    std::int32_t LevelNumber = 0;
    bool WinStatus = false;

    // The result of a level as it stands: a retry counts nothing and asks the level
    // nothing; a forced win or loss overrides what the level would judge.
    static LevelData GenerateFromLevel(BaseLevel& level);

    // "EarnedMoney: 10, Score: 100, WinStatus: False, Satisfaction: 0.5, ForcedTo?: None,
    // LevelNumber 3"
    std::string ToString() const;
};

}  // namespace Brevant::GameManager::Level
