/*
 * Registers the test view, the demonstration level and its configuration, tying each name used by
 * content to the member it fills. The free function at the end is the way in and only forwards to
 * UiTypes.
 */
#include <string>

#include "level/BaseLevelConfig.h"
#include "platform/Reflection.h"
#include "ui/UiTypes.h"
#include "ui/demo/TestView.h"
#include "ui/extension/demo/MyLevel.h"
#include "ui/extension/demo/MyLevelConfig.h"

namespace Brevant::UI {

void UiTypes::registerDemos(platform::TypeRegistry& registry) {
    namespace Demo = Brevant::UI::Extension::GameManager::Demo;
    namespace DemoViews = Brevant::UI::Demo::Views;

    // TestView's fields are private, so these member pointers compile only inside UiTypes, which
    // the view declares a friend.
    registry.component<DemoViews::TestView>("TestView")
        .field("idleParticleSystem", &DemoViews::TestView::idleParticleSystem)
        .field("playParticleButton", &DemoViews::TestView::playParticleButton)
        .field("stopParticleButton", &DemoViews::TestView::stopParticleButton);

    // The configuration and the level are registered under this dotted prefix, giving
    // "Brevant.UI.Extension.GameManager.Demo.MyLevel" for the level, while TestView goes by its
    // bare name. Changing the prefix renames both types.
    const std::string demo = "Brevant.UI.Extension.GameManager.Demo.";
    registry.asset<Demo::MyLevelConfig>(demo + "MyLevelConfig")
        .inherits<Brevant::GameManager::Level::BaseLevelConfig>()
        .field("Dummy", &Demo::MyLevelConfig::Dummy)
        .field("SecondDummy", &Demo::MyLevelConfig::SecondDummy);
    registry.component<Demo::MyLevel>(demo + "MyLevel")
        .field("dummyPlacement1", &Demo::MyLevel::dummyPlacement1)
        .field("dummyPlacement2", &Demo::MyLevel::dummyPlacement2)
        .field("startViewPrefab", &Demo::MyLevel::startViewPrefab)
        .field("inGameViewPrefab", &Demo::MyLevel::inGameViewPrefab)
        .field("winViewPrefab", &Demo::MyLevel::winViewPrefab)
        .field("loseViewPrefab", &Demo::MyLevel::loseViewPrefab);
}

}  // namespace Brevant::UI

void registerUiDemoTypes(platform::TypeRegistry& registry) {
    Brevant::UI::UiTypes::registerDemos(registry);
}
