#pragma once

// The configuration of the UI demonstration level: two object templates for the level to
// place, in the "GameManager-UI" scene.

#include <string>

#include "level/BaseLevelConfig.h"
#include "platform/Template.h"

namespace Brevant::UI::Extension::GameManager::Demo {

class MyLevelConfig : public ::Brevant::GameManager::Level::BaseLevelConfig {
public:
    platform::Prefab<> Dummy;
    platform::Prefab<> SecondDummy;

    std::string SceneName() const override { return "GameManager-UI"; }
};

}  // namespace Brevant::UI::Extension::GameManager::Demo
