#pragma once

#include <string>

#include "level/demo/DemoLevelConfig.h"

namespace Brevant::GameManager::Demo {

// The demonstration level built from its template in whatever scene is active.
class MyLevelConfig final : public DemoLevelConfig {
public:
    std::string SceneName() const override { return ""; }
};

}  // namespace Brevant::GameManager::Demo
