#pragma once

// A demonstration level: it places its configuration's two templates inside itself and
// never finishes by itself; it reports money 10, score 100 and satisfaction 0.5, which is
// not a win. It hands no views to the UI. `Config` is the configuration type the level
// needs; another type is an error at initialisation.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "level/BaseLevel.h"
#include "platform/Handle.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "util/TypeName.h"

namespace Brevant::GameManager::Demo {

template <class Config>
class DemoLevel : public Level::BaseLevel {
public:
    // Objects inside the level's template: parents of the two demonstration objects.
    platform::Handle<platform::SceneObject> dummyPlacement1;
    platform::Handle<platform::SceneObject> dummyPlacement2;

    void InitializeLevel(platform::AssetRef<Level::BaseLevelConfig> config) override {
        BaseLevel::InitializeLevel(config);
        _config = std::dynamic_pointer_cast<const Config>(config);
        if (!_config) {
            std::string given = "no configuration";
            if (config) {
                const Level::BaseLevelConfig& other = *config;
                given = "a " + platform::demangledName(typeid(other));
            }
            throw std::invalid_argument(typeName() + " needs a " + simpleTypeName<Config>() +
                                        ", not " + given);
        }
        InstantiateSomeLevelThings();
    }

protected:
    void SubscribeToLevelRelatedEvents() override {}
    void UnSubscribeFromLevelRelatedEvents() override {}
    void FillVariables() override {}
    std::int32_t CalculateEarnedMoney() override { return 10; }
    std::int32_t CalculateScore() override { return 100; }
    float CalculateSatisfaction() override { return 0.5f; }
    bool IsWon() override { return CalculateSatisfaction() > 0.6f; }
    void PrepareUIRequirementsabstract() override {}

private:
    void InstantiateSomeLevelThings() {
        Place(_config->Dummy, dummyPlacement1, "Dummy", "dummyPlacement1");
        Place(_config->SecondDummy, dummyPlacement2, "SecondDummy", "dummyPlacement2");
    }

    void Place(const platform::Prefab<>& thing,
               const platform::Handle<platform::SceneObject>& placement, const char* thingName,
               const char* placementName) {
        if (!thing)
            throw std::invalid_argument(typeName() + ": the configuration has no " + thingName);
        platform::SceneObject* parent = placement.get();
        if (!parent) throw std::invalid_argument(typeName() + ": " + placementName + " is not set");
        world()->instantiate(thing.root(), parent);
    }

    platform::AssetRef<Config> _config;
};

}  // namespace Brevant::GameManager::Demo
