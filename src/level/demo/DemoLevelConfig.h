#pragma once

// What the three demonstration configurations share: two object templates that their
// levels place inside themselves. They differ only in the scene they name.

#include "level/BaseLevelConfig.h"
#include "platform/Template.h"

namespace Brevant::GameManager::Demo {

class DemoLevelConfig : public Level::BaseLevelConfig {
public:
    // Copied under the level's first placement.
    platform::Prefab<> Dummy;
    // Copied under the level's second placement.
    platform::Prefab<> SecondDummy;
};

}  // namespace Brevant::GameManager::Demo
