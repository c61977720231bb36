#pragma once

#include "level/demo/DemoLevel.h"
#include "level/demo/MySecondSceneBaseLevelConfig.h"

namespace Brevant::GameManager::Demo {

// The demonstration level that the level manager builds in the scene "SecondSceneBasedLevelScene".
class MySecondSceneBaseLevel final : public DemoLevel<MySecondSceneBaseLevelConfig> {};

}  // namespace Brevant::GameManager::Demo
