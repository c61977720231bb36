/*
 * Registers the tower stacking level's components and its configuration asset, binding content
 * field names to C++ members. The configuration builds on BaseLevelConfig, so the level
 * framework's types have to be registered first.
 */
#include "level/StackingLevelTypes.h"

#include "level/Ground.h"
#include "level/TowerStackingEnvironment.h"
#include "level/TowerStackingLevel.h"
#include "level/TowerStackingLevelConfig.h"
#include "platform/Reflection.h"

void registerStackingLevelTypes(platform::TypeRegistry& registry) {
    using Brevant::GameManager::Level::BaseLevelConfig;
    using LevelConfigs::TowerStackingLevelConfig;

    // The string is the key content uses and the pointer is the member it fills, so renaming a
    // member must leave its string, odd spelling included, as it is.
    registry.component<TowerStackingEnvironment>("TowerStackingEnvironment")
        .field("gridPlacement", &TowerStackingEnvironment::gridPlacement)
        .field("groudnPlacement", &TowerStackingEnvironment::groudnPlacement);
    registry.component<Ground>("Ground");
    registry.component<TowerStackingLevel>("TowerStackingLevel")
        .field("tapToStartView", &TowerStackingLevel::tapToStartView)
        .field("inGameView", &TowerStackingLevel::inGameView)
        .field("winView", &TowerStackingLevel::winView)
        .field("failView", &TowerStackingLevel::failView);
    registry.asset<TowerStackingLevelConfig>("TowerStackingLevelConfig")
        .inherits<BaseLevelConfig>()
        .field("gridPrefab", &TowerStackingLevelConfig::gridPrefab)
        .field("towerStackingEnvironment", &TowerStackingLevelConfig::towerStackingEnvironment)
        .field("ground", &TowerStackingLevelConfig::ground);
}
