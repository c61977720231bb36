/*
 * Registers the demonstration types through two templates: one binds the two placements of a
 * level, the other lets a configuration take its fields from the shared base. Configurations go
 * first, beginning with that base, then the levels and the listener.
 */
#include "level/demo/DemoTypes.h"

#include <string>

#include "level/BaseLevelConfig.h"
#include "level/demo/DemoLevelConfig.h"
#include "level/demo/LevelManagerListener.h"
#include "level/demo/MyLevel.h"
#include "level/demo/MyLevelConfig.h"
#include "level/demo/MySceneBaseLevel.h"
#include "level/demo/MySceneBaseLevelConfig.h"
#include "level/demo/MySecondSceneBaseLevel.h"
#include "level/demo/MySecondSceneBaseLevelConfig.h"
#include "platform/Reflection.h"

namespace Brevant::GameManager::Demo {
namespace {

constexpr const char* kPrefix = "Brevant.GameManager.Demo.";

// Inside this template, Level is the type parameter and hides the namespace of the same name.
template <class Level>
void registerDemoLevel(platform::TypeRegistry& registry, const char* name) {
    // The placements are declared by the shared base; the registry wants them as the
    // level's own members.
    using Placement = platform::Handle<platform::SceneObject> Level::*;
    // The prefix becomes a std::string first because two C strings cannot be joined with +;
    // MyLevel, for one, ends up as "Brevant.GameManager.Demo.MyLevel".
    registry.template component<Level>(std::string(kPrefix) + name)
        .field("dummyPlacement1", static_cast<Placement>(&Level::dummyPlacement1))
        .field("dummyPlacement2", static_cast<Placement>(&Level::dummyPlacement2));
}

// Binds no fields of its own: Dummy and SecondDummy come through DemoLevelConfig, so a field added
// to a single configuration would need its own binding.
template <class Config>
void registerDemoConfig(platform::TypeRegistry& registry, const char* name) {
    registry.template asset<Config>(std::string(kPrefix) + name)
        .template inherits<DemoLevelConfig>();
}

}  // namespace

void registerDemoTypes(platform::TypeRegistry& registry) {
    // Comes before the three configurations below, which name it as their base.
    registry.asset<DemoLevelConfig>(std::string(kPrefix) + "DemoLevelConfig")
        .inherits<Level::BaseLevelConfig>()
        .field("Dummy", &DemoLevelConfig::Dummy)
        .field("SecondDummy", &DemoLevelConfig::SecondDummy);
    registerDemoConfig<MyLevelConfig>(registry, "MyLevelConfig");
    registerDemoConfig<MySceneBaseLevelConfig>(registry, "MySceneBaseLevelConfig");
    registerDemoConfig<MySecondSceneBaseLevelConfig>(registry, "MySecondSceneBaseLevelConfig");

    registerDemoLevel<MyLevel>(registry, "MyLevel");
    registerDemoLevel<MySceneBaseLevel>(registry, "MySceneBaseLevel");
    registerDemoLevel<MySecondSceneBaseLevel>(registry, "MySecondSceneBaseLevel");

    registry.component<LevelManagerListener>("LevelManagerListener")
        .field("text", &LevelManagerListener::text);
}

}  // namespace Brevant::GameManager::Demo
