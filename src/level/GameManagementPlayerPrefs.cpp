/*
 * Passes the level number and total score to and from whichever store is current at the call.
 */
#include "level/GameManagementPlayerPrefs.h"

#include <algorithm>

#include "platform/Store.h"

namespace Brevant::GameManager::Utils {

std::int32_t GameManagementPlayerPrefs::PlayerLevel() {
    // A stored -3 reads as 0, but the stored value itself is left as it is.
    return std::max(platform::currentStore().getInt(kCurrentLevelKey, 0), 0);
}

void GameManagementPlayerPrefs::SetPlayerLevel(std::int32_t value) {
    platform::currentStore().set(kCurrentLevelKey, value);
}

std::int32_t GameManagementPlayerPrefs::PlayerTotalScore() {
    return platform::currentStore().getInt(kTotalScoreKey, 0);
}

void GameManagementPlayerPrefs::SetPlayerTotalScore(std::int32_t value) {
    platform::currentStore().set(kTotalScoreKey, value);
}

}  // namespace Brevant::GameManager::Utils
