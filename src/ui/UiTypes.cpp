/*
 * Registers the views, canvases, UI camera, button and UI helper by name, with the fields that
 * content may set. The free function at the end forwards to UiTypes::registerAll, because a friend
 * struct can reach private fields where a free function cannot.
 */
#include "ui/UiTypes.h"

#include "level/BaseLevelConfig.h"
#include "platform/Reflection.h"
#include "ui/buttons/BaseButton.h"
#include "ui/camera/UICamera.h"
#include "ui/canvas/ScreenSpaceCameraCanvas.h"
#include "ui/canvas/ScreenSpaceOverlayCanvas.h"
#include "ui/extension/UIHelper.h"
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

    // Registered ahead of the three views below that name it as their base; startButton is listed
    // here once and not repeated for them.
    registry.component<Views::StartButtonView>("StartButtonView")
        .field("startButton", &Views::StartButtonView::startButton);
    registry.component<Views::TapToStartView>("TapToStartView").inherits<Views::StartButtonView>();
    registry.component<Views::InGameView>("InGameView");
    registry.component<Views::WinView>("WinView").inherits<Views::StartButtonView>();
    registry.component<Views::LoseView>("LoseView").inherits<Views::StartButtonView>();
    registry.component<Views::DefaultLoadingView>("DefaultLoadingView");

    // The canvases list no fields: their safe area and engine canvas are looked up on creation.
    registry.component<Canvas::ScreenSpaceOverlayCanvas>("ScreenSpaceOverlayCanvas");
    registry.component<Canvas::ScreenSpaceCameraCanvas>("ScreenSpaceCameraCanvas");
    // The camera field is private, and UICamera befriends UiTypes for this line.
    registry.component<Camera::UICamera>("UICamera").field("camera", &Camera::UICamera::camera);
    // The leading :: is needed, since a plain UI inside this namespace would mean Brevant::UI and
    // not the global UI namespace.
    registry.component<::UI::Scripts::Buttons::BaseButton>("BaseButton")
        .field("frameworkButton", &::UI::Scripts::Buttons::BaseButton::frameworkButton);

    registry.component<Extension::UIHelper>("UIHelper")
        .field("canvasRenderMode", &Extension::UIHelper::canvasRenderMode);
}

}  // namespace Brevant::UI

void registerUiTypes(platform::TypeRegistry& registry) {
    Brevant::UI::UiTypes::registerAll(registry);
}
