#pragma once

#include "level/demo/DemoLevel.h"
#include "level/demo/MySceneBaseLevelConfig.h"

namespace Brevant::GameManager::Demo {

// The demonstration level that the level manager builds in the scene "SceneBasedLevelScene".
class MySceneBaseLevel final : public DemoLevel<MySceneBaseLevelConfig> {};

}  // namespace Brevant::GameManager::Demo
