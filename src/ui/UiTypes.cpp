#include "ui/UiTypes.h"

#include <string>

#include "level/BaseLevelConfig.h"
#include "platform/Reflection.h"
#include "ui/buttons/BaseButton.h"
#include "ui/camera/UICamera.h"
#include "ui/canvas/ScreenSpaceCameraCanvas.h"
#include "ui/canvas/ScreenSpaceOverlayCanvas.h"
#include "ui/demo/TestView.h"
#include "ui/extension/UIHelper.h"
#include "ui/extension/demo/MyLevel.h"
#include "ui/extension/demo/MyLevelConfig.h"
#include "ui/views/DefaultLoadingView.h"
#include "ui/views/InGameView.h"
#include "ui/views/LoseView.h"
#include "ui/views/StartButtonView.h"
#include "ui/views/TapToStartView.h"
#include "ui/views/View.h"
#include "ui/views/WinView.h"

namespace Brevant::UI {

void UiTypes::registerAll(platform::TypeRegistry& registry) {
    namespace Views = Brevant::UI::Views;
    namespace Extension = Brevant::UI::Extension::GameManager;
    namespace Demo = Brevant::UI::Extension::GameManager::Demo;
    namespace DemoViews = Brevant::UI::Demo::Views;

    registry.component<Views::StartButtonView>("StartButtonView")
        .field("startButton", &Views::StartButtonView::startButton);
    registry.component<Views::TapToStartView>("TapToStartView").inherits<Views::StartButtonView>();
    registry.component<Views::InGameView>("InGameView");
    registry.component<Views::WinView>("WinView").inherits<Views::StartButtonView>();
    registry.component<Views::LoseView>("LoseView").inherits<Views::StartButtonView>();
    registry.component<Views::DefaultLoadingView>("DefaultLoadingView");
    registry.component<DemoViews::TestView>("TestView")
        .field("idleParticleSystem", &DemoViews::TestView::idleParticleSystem)
        .field("playParticleButton", &DemoViews::TestView::playParticleButton)
        .field("stopParticleButton", &DemoViews::TestView::stopParticleButton);

    registry.component<Canvas::ScreenSpaceOverlayCanvas>("ScreenSpaceOverlayCanvas");
    registry.component<Canvas::ScreenSpaceCameraCanvas>("ScreenSpaceCameraCanvas");
    registry.component<Camera::UICamera>("UICamera").field("camera", &Camera::UICamera::camera);
    registry.component<::UI::Scripts::Buttons::BaseButton>("BaseButton")
        .field("frameworkButton", &::UI::Scripts::Buttons::BaseButton::frameworkButton);

    registry.component<Extension::UIHelper>("UIHelper")
        .field("canvasRenderMode", &Extension::UIHelper::canvasRenderMode);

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

void registerUiTypes(platform::TypeRegistry& registry) {
    Brevant::UI::UiTypes::registerAll(registry);
}
