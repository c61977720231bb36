#pragma once

// The UI demonstration level: shows how a level hands its view templates to the UI helper.
// It places its configuration's two templates at its two placements and judges itself a
// loss (satisfaction 0.5 is not above 0.6), so it shows the fail view unless it is forced
// to win.
//
// A configuration of another kind, or one whose templates are missing, fails the
// initialisation with an error that says so (after the base initialisation has run).

#include <cstdint>

#include "level/BaseLevel.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "ui/extension/demo/MyLevelConfig.h"
#include "ui/views/View.h"

namespace Brevant::UI {
struct UiTypes;
}

namespace Brevant::UI::Extension::GameManager::Demo {

class MyLevel : public ::Brevant::GameManager::Level::BaseLevel {
public:
    platform::Prefab<::Brevant::UI::Views::View> startViewPrefab;
    platform::Prefab<::Brevant::UI::Views::View> inGameViewPrefab;
    platform::Prefab<::Brevant::UI::Views::View> winViewPrefab;
    platform::Prefab<::Brevant::UI::Views::View> loseViewPrefab;

    void InitializeLevel(
        platform::AssetRef<::Brevant::GameManager::Level::BaseLevelConfig> config) override;

protected:
    void SubscribeToLevelRelatedEvents() override {}
    void UnSubscribeFromLevelRelatedEvents() override {}
    void FillVariables() override {}
    std::int32_t CalculateEarnedMoney() override { return 10; }
    std::int32_t CalculateScore() override { return 100; }
    float CalculateSatisfaction() override { return 0.5f; }
    bool IsWon() override { return CalculateSatisfaction() > 0.6f; }
    // Finds the scene's UI helper and hands it the four view templates.
    void PrepareUIRequirementsabstract() override;

private:
    friend struct Brevant::UI::UiTypes;

    // The configuration as a MyLevelConfig; raises when it is of another kind.
    const MyLevelConfig& _config() const;

    platform::Handle<platform::SceneObject> dummyPlacement1;
    platform::Handle<platform::SceneObject> dummyPlacement2;
};

}  // namespace Brevant::UI::Extension::GameManager::Demo
