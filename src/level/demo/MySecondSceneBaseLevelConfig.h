#pragma once

#include <string>

#include "level/demo/DemoLevelConfig.h"

namespace Brevant::GameManager::Demo {

// The second demonstration level built in a scene of its own, so that one scene-based
// level can follow another.
class MySecondSceneBaseLevelConfig final : public DemoLevelConfig {
public:
    static constexpr const char* kSceneName = "SecondSceneBasedLevelScene";

    std::string SceneName() const override { return kSceneName; }
};

}  // namespace Brevant::GameManager::Demo
