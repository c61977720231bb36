/*
 * Carries out undo, retry and skip through the game's static managers.
 */
#include "host/GameActions.h"

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "stacking/TowerStackingLevel.h"

namespace host {

using Brevant::GameManager::GameManager;
using Brevant::GameManager::Level::LevelManager;

bool undoLastSwipe() {
    auto* level = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    const LevelManager* manager = LevelManager::Instance();
    // The checks run left to right, so Undo() is asked only on a started stacking level, and its
    // own answer decides the result.
    return level && manager && manager->LevelStarted() && level->Undo();
}

void retryLevel() {
    GameManager::Retry();
    GameManager::StartLevel();
}

void skipLevel() {
    const LevelManager* manager = LevelManager::Instance();
    if (manager && manager->LevelIsReady() && !manager->LevelStarted()) GameManager::StartLevel();
    GameManager::Skip();
    // Skip() alone does not start the level that follows.
    GameManager::StartLevel();
}

}  // namespace host
