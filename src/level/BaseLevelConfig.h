#pragma once

// A level's configuration: the template the level is built from and the scene it needs.
// Shared and read-only at run time.

#include <string>

#include "platform/Template.h"

namespace Brevant::GameManager::Level {

class BaseLevel;

class BaseLevelConfig : public platform::Asset {
public:
    // The level template; its root carries a component derived from BaseLevel.
    platform::Prefab<BaseLevel> yourLevelPrefab;

    // The scene the level must be built in; empty: whatever scene is active.
    virtual std::string SceneName() const = 0;
};

}  // namespace Brevant::GameManager::Level
