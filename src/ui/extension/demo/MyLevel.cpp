/*
 * Sets up a demonstration level by placing two configured objects in the scene and passing four
 * view templates to the scene's UIHelper. InitializeLevel runs the base step, then reads the
 * configuration through _config and gives each template to place. Missing pieces end in a
 * std::logic_error that names them.
 */
#include "ui/extension/demo/MyLevel.h"

#include <stdexcept>
#include <string>

#include "platform/Reflection.h"
#include "platform/World.h"
#include "ui/extension/UIHelper.h"

namespace Brevant::UI::Extension::GameManager::Demo {
namespace {

// The two name arguments serve only the error texts; both checks come before the copy is made.
void place(platform::World& world, const platform::Prefab<>& prefab, const char* field,
           const platform::Handle<platform::SceneObject>& placement, const char* placementField) {
    if (!prefab) throw std::logic_error(std::string("MyLevelConfig has no ") + field + " template");
    platform::SceneObject* parent = placement.get();
    if (!parent)
        throw std::logic_error(std::string("MyLevel has no ") + placementField + " assigned");
    world.instantiate(prefab.root(), parent);
}

}  // namespace

void MyLevel::InitializeLevel(
    platform::AssetRef<::Brevant::GameManager::Level::BaseLevelConfig> config) {
    // The argument is moved away here, so the configuration is read back through _config
    // afterwards.
    BaseLevel::InitializeLevel(std::move(config));
    const MyLevelConfig& own = _config();
    platform::World& w = *world();
    place(w, own.Dummy, "Dummy", dummyPlacement1, "dummyPlacement1");
    place(w, own.SecondDummy, "SecondDummy", dummyPlacement2, "dummyPlacement2");
}

void MyLevel::PrepareUIRequirementsabstract() {
    auto* helper = world()->findFirst<UIHelper>();
    if (!helper) throw std::logic_error("MyLevel finds no enabled UIHelper in the loaded scenes");
    // The level's lose template fills the helper's fail slot.
    helper->Initialize(startViewPrefab, inGameViewPrefab, winViewPrefab, loseViewPrefab);
}

const MyLevelConfig& MyLevel::_config() const {
    const auto* config = _levelConfig.get();
    // A null config casts to null as well, so the one check below covers both a missing
    // configuration and one of another kind.
    const auto* own = dynamic_cast<const MyLevelConfig*>(config);
    if (!own) {
        throw std::logic_error(
            "MyLevel needs a MyLevelConfig, not " +
            (config ? platform::demangledName(typeid(*config)) : std::string("no configuration")));
    }
    return *own;
}

}  // namespace Brevant::UI::Extension::GameManager::Demo
