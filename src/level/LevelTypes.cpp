/*
 * Binds the names used in content to the level framework's C++ types and members: one asset type
 * for configurations and three component types.
 */
#include "level/LevelTypes.h"

#include "level/BaseLevel.h"
#include "level/BaseLevelConfig.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/Reflection.h"

void registerLevelTypes(platform::TypeRegistry& registry) {
    namespace Level = Brevant::GameManager::Level;
    using GameManagerComponent = Brevant::GameManager::GameManager;
    // Configurations elsewhere name this type as their base, so it must be registered before
    // theirs; yourLevelPrefab is declared only here.
    registry.asset<Level::BaseLevelConfig>("BaseLevelConfig")
        .field("yourLevelPrefab", &Level::BaseLevelConfig::yourLevelPrefab);
    registry.component<Level::BaseLevel>("BaseLevel");
    registry.component<Level::LevelManager>("LevelManager")
        .field("minimumLevelToLoadAfterFirstFinish",
               &Level::LevelManager::minimumLevelToLoadAfterFirstFinish)
        .field("levelsConfigs", &Level::LevelManager::levelsConfigs);
    registry.component<GameManagerComponent>("GameManager")
        .field("startLevelOnAwake", &GameManagerComponent::startLevelOnAwake);
}
