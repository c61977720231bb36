/*
 * Runs the steps shared by levels, while derived classes supply the event hook-up, the judging and
 * the views.
 */
#include "level/BaseLevel.h"

#include <algorithm>

#include "level/GameManagementPlayerPrefs.h"

namespace Brevant::GameManager::Level {

void BaseLevel::InitializeLevel(platform::AssetRef<BaseLevelConfig> config) {
    _levelNumber = Utils::GameManagementPlayerPrefs::PlayerLevel();
    _levelConfig = std::move(config);
    // The number and configuration are set by now, so an override of FillVariables can read them.
    FillVariables();
    PrepareUIRequirementsabstract();
}

void BaseLevel::StartLevel() {
    SubscribeToLevelRelatedEvents();
    OnStart.raise();
}

void BaseLevel::FinishLevel() {
    UnSubscribeFromLevelRelatedEvents();
    if (!OnFinish.hasListeners()) return;  // nobody to tell: no result is judged
    const LevelData result = LevelData::GenerateFromLevel(*this);
    OnFinish.raise(result);
}

void BaseLevel::ForceFinishLevel(LevelFinishStatus forceStatus) {
    // Recorded before finishing, because GenerateFromLevel reads it to choose the result.
    _forcedFinishStatus = forceStatus;
    FinishLevel();
}

void BaseLevel::SatisfactionChanged() {
    if (!OnSatisfactionChanged.hasListeners()) return;
    // A satisfaction of 1.2 reaches these listeners as 1.0.
    OnSatisfactionChanged.raise(std::clamp(CalculateSatisfaction(), 0.0f, 1.0f));
}

}  // namespace Brevant::GameManager::Level
