#pragma once

// The configuration of one stacking level: its level template, its board, where the board
// and the ground stand, and the ground. Stacking levels are played in the "Environment"
// scene.

#include <string>

#include "board/Grid.h"
#include "level/BaseLevelConfig.h"
#include "platform/Template.h"
#include "stacking/Ground.h"
#include "stacking/TowerStackingEnvironment.h"

namespace LevelConfigs {

class TowerStackingLevelConfig : public Brevant::GameManager::Level::BaseLevelConfig {
public:
    platform::Prefab<Grid> gridPrefab;
    platform::Prefab<TowerStackingEnvironment> towerStackingEnvironment;
    platform::Prefab<Ground> ground;

    std::string SceneName() const override { return "Environment"; }
};

}  // namespace LevelConfigs
