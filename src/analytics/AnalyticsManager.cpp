/*
 * Turns level events into analytics calls. Creation looks up the two required components and stops
 * if either is missing; enabling and disabling then add and remove the same three handlers. The
 * start handler reads the level manager's current level, the finish handler uses the data sent
 * with the event, and undo and retry read the stored player level.
 */
#include "analytics/AnalyticsManager.h"

#include <string>

#include "level/BaseLevel.h"
#include "level/GameManagementPlayerPrefs.h"
#include "level/LevelFinishStatus.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "stacking/TowerStackingLevel.h"

namespace Brevant::Analytics::Scripts {

using GameManager::Level::LevelData;
using GameManager::Level::LevelFinishStatus;
using GameManager::Level::LevelManager;

void AnalyticsManager::onCreate() {
    // The world is dereferenced without a test, so this component must already belong to one when
    // it is created.
    const platform::World& w = *world();
    _gameManager = w.findFirst<GameManager::GameManager>();
    _analyticsSdk = w.findFirst<Quillmark>();
    HandleErrors();
}

void AnalyticsManager::HandleErrors() const {
    if (!_gameManager) throw AnalyticsSetupError("No GameManager object found");
    if (!_analyticsSdk) throw AnalyticsSetupError("No Quillmark object found");
}

void AnalyticsManager::onEnable() {
    LevelManager::OnLevelStart.add(this, &AnalyticsManager::SendStartEvent);
    LevelManager::OnLevelFinish.add(this, &AnalyticsManager::SendFinishEvent);
    TowerStackingLevel::OnUndo.add(this, &AnalyticsManager::SendUndoEvent);
}

// The events are static and outlive this component. Every handler added in onEnable needs its
// matching removal here, or a later event would reach an object that may be gone.
void AnalyticsManager::onDisable() {
    LevelManager::OnLevelStart.remove(this, &AnalyticsManager::SendStartEvent);
    LevelManager::OnLevelFinish.remove(this, &AnalyticsManager::SendFinishEvent);
    TowerStackingLevel::OnUndo.remove(this, &AnalyticsManager::SendUndoEvent);
}

void AnalyticsManager::SendStartEvent() {
    const GameManager::Level::BaseLevel* level = LevelManager::CurrentLevel();
    if (!level) {
        // The level manager raises the start with its current level; a start raised by
        // anything else has no level to report.
        platform::Log::warning("A level started without a current level: no analytics call");
        return;
    }
    Quillmark::GameStarted(std::to_string(level->LevelNumber()));
}

// The undo event brings no level with it, so the number comes from the stored player level: 4
// gives "guiClick:undo:4".
void AnalyticsManager::SendUndoEvent() {
    Quillmark::CustomEvent(
        "guiClick:undo:" +
        std::to_string(GameManager::Utils::GameManagementPlayerPrefs::PlayerLevel()));
}

void AnalyticsManager::SendFinishEvent(const LevelData& levelData) {
    // There is no return in this branch, so a retry sends two calls, the custom event and then the
    // finish.
    if (levelData.ForcedStatus == LevelFinishStatus::Retry) {
        const std::int32_t playerLevel =
            GameManager::Utils::GameManagementPlayerPrefs::PlayerLevel();
        Quillmark::CustomEvent("guiClick:retry:" + std::to_string(playerLevel));
    }
    Quillmark::GameFinished(levelData.WinStatus, static_cast<float>(levelData.Score),
                            std::to_string(levelData.LevelNumber));
}

}  // namespace Brevant::Analytics::Scripts
