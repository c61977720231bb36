/*
 * Describes the stacking level's components and its configuration asset to the type registry,
 * pairing each field name with a pointer to the member it stands for. The environment and the
 * level are components with fields to fill, while the ground is registered by name alone.
 */
#include "stacking/StackingLevelTypes.h"

#include "platform/Reflection.h"
#include "stacking/Ground.h"
#include "stacking/TowerStackingEnvironment.h"
#include "stacking/TowerStackingLevel.h"
#include "stacking/TowerStackingLevelConfig.h"

// The strings are separate from the C++ names, so renaming a member leaves its registered name as
// it was until the string changes too.
void registerStackingLevelTypes(platform::TypeRegistry& registry) {
    using Brevant::GameManager::Level::BaseLevelConfig;
    using LevelConfigs::TowerStackingLevelConfig;

    registry.component<TowerStackingEnvironment>("TowerStackingEnvironment")
        .field("gridPlacement", &TowerStackingEnvironment::gridPlacement)
        .field("groudnPlacement", &TowerStackingEnvironment::groudnPlacement);
    registry.component<Ground>("Ground");
    registry.component<TowerStackingLevel>("TowerStackingLevel")
        .field("tapToStartView", &TowerStackingLevel::tapToStartView)
        .field("inGameView", &TowerStackingLevel::inGameView)
        .field("winView", &TowerStackingLevel::winView)
        .field("failView", &TowerStackingLevel::failView);
    // Declared as derived from BaseLevelConfig, so just the three fields this class adds are
    // listed.
    registry.asset<TowerStackingLevelConfig>("TowerStackingLevelConfig")
        .inherits<BaseLevelConfig>()
        .field("gridPrefab", &TowerStackingLevelConfig::gridPrefab)
        .field("towerStackingEnvironment", &TowerStackingLevelConfig::towerStackingEnvironment)
        .field("ground", &TowerStackingLevelConfig::ground);
}
