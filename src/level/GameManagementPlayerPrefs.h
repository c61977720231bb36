#pragma once

// The player's progress: level number and total score, two integers in the engine's
// persistent store. Every read and write goes straight to the store; nothing is cached.

#include <cstdint>
#include <string>
#include <vector>

namespace Brevant::GameManager::Utils {

class GameManagementPlayerPrefs {
public:
    GameManagementPlayerPrefs() = delete;

    static constexpr const char* kCurrentLevelKey = "Brevant_CurrentLevel";
    static constexpr const char* kTotalScoreKey = "Brevant_TotalScore";

    // The keys the progress store holds for the game: both 32-bit integers.
    static std::vector<std::string> Keys() { return {kCurrentLevelKey, kTotalScoreKey}; }

    // The 0-based number of the level the player is on; 0 when nothing is stored, and
    // when what is stored is negative (no level has a negative number).
    static std::int32_t PlayerLevel();
    static void SetPlayerLevel(std::int32_t value);

    // The sum of the scores of every finished level; 0 when nothing is stored.
    static std::int32_t PlayerTotalScore();
    static void SetPlayerTotalScore(std::int32_t value);
};

}  // namespace Brevant::GameManager::Utils
