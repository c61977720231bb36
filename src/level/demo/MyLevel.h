#pragma once

#include "level/demo/DemoLevel.h"
#include "level/demo/MyLevelConfig.h"

namespace Brevant::GameManager::Demo {

// The demonstration level that the level manager builds from its template, in whatever scene is
// active.
class MyLevel final : public DemoLevel<MyLevelConfig> {};

}  // namespace Brevant::GameManager::Demo
