#pragma once

#include <string>

#include "level/demo/DemoLevelConfig.h"

namespace Brevant::GameManager::Demo {

// The demonstration level built in a scene of its own.
class MySceneBaseLevelConfig final : public DemoLevelConfig {
public:
    static constexpr const char* kSceneName = "SceneBasedLevelScene";

    std::string SceneName() const override { return kSceneName; }
};

}  // namespace Brevant::GameManager::Demo
