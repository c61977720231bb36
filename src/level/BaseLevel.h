#pragma once

// What every playable level is to the level framework: built from a template by the
// level manager, initialised with its configuration, started, finished (by itself or
// forced), and judged into a LevelData.

#include <cstdint>

#include "level/BaseLevelConfig.h"
#include "level/LevelData.h"
#include "level/LevelFinishStatus.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Template.h"

namespace Brevant::GameManager::Level {

class BaseLevel : public platform::Component {
public:
    // For the level framework: the level manager listens to these.
    platform::Event<> OnStart;
    platform::Event<float> OnSatisfactionChanged;  // clamped to 0..1
    platform::Event<const LevelData&> OnFinish;

    bool ForcedToFinish() const { return _forcedFinishStatus != LevelFinishStatus::None; }
    LevelFinishStatus ForcedFinishStatus() const { return _forcedFinishStatus; }
    const BaseLevelConfig* LevelConfig() const { return _levelConfig.get(); }
    std::int32_t LevelNumber() const { return _levelNumber; }

    // Called once by the level manager right after the level object is made: records the
    // player's level number and the configuration, then FillVariables and the UI hand-over.
    virtual void InitializeLevel(platform::AssetRef<BaseLevelConfig> config);
    // Attaches the level to its gameplay events, then raises OnStart.
    virtual void StartLevel();
    // Detaches the level from its gameplay events, then (with listeners) raises OnFinish
    // with the result.
    virtual void FinishLevel();
    // Finishes with a forced status; the level's own FinishLevel runs as for a natural finish.
    void ForceFinishLevel(LevelFinishStatus forceStatus);

protected:
    virtual void SubscribeToLevelRelatedEvents() = 0;
    virtual void UnSubscribeFromLevelRelatedEvents() = 0;
    virtual void FillVariables() {}
    virtual std::int32_t CalculateEarnedMoney() = 0;
    virtual std::int32_t CalculateScore() = 0;
    virtual float CalculateSatisfaction() = 0;
    virtual bool IsWon() = 0;
    // Hands the level's views to the UI.
    virtual void PrepareUIRequirementsabstract() = 0;

    // For a level to call whenever its satisfaction changes.
    void SatisfactionChanged();

    platform::AssetRef<BaseLevelConfig> _levelConfig;

private:
    friend class LevelData;

    LevelFinishStatus _forcedFinishStatus = LevelFinishStatus::None;
    std::int32_t _levelNumber = 0;
};

}  // namespace Brevant::GameManager::Level
