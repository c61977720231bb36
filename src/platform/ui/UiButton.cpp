/*
 * Decides whether a button can be reached and turns an accepted tap into click events. The checks
 * build on each other: isPressed() and click() ask acceptsTaps(), which asks onScreen(). UiSystem
 * finds the button through its registration while enabled and calls click().
 */
#include "platform/ui/UiButton.h"

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"

namespace platform {

bool UiButton::acceptsTaps() const {
    return interactable && onScreen();
}

bool UiButton::onScreen() const {
    if (!isActiveAndEnabled() || object().destroyRequested()) return false;
    const Canvas* canvas = rootCanvasOf(object());
    if (!canvas || !canvas->isScreenSpace() || !canvas->isActiveAndEnabled()) return false;
    return shownThroughViews(object()) && screenRect().has_value();
}

bool UiButton::isPressed() const {
    const World* w = world();
    // A recorded press alone is not enough: a button made non-interactable under the finger stops
    // reading as pressed.
    return w && w->ui().isPressed(*this) && acceptsTaps();
}

std::optional<Rect> UiButton::screenRect() const {
    const auto* rt = getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    return rt->screenRect();
}

std::optional<Vec2> UiButton::screenCenter() const {
    const std::optional<Rect> rect = screenRect();
    if (!rect) return std::nullopt;
    return rect->center();
}

bool UiButton::click() {
    if (!acceptsTaps()) return false;
    // The system-wide event is raised first, so its listeners hear of the click before onClick's
    // handlers.
    world()->ui().onButtonClicked.raise(*this);
    onClick.raise();
    return true;
}

void UiButton::onEnable() {
    world()->ui().add(*this);
}

void UiButton::onDisable() {
    world()->ui().remove(*this);
}

}  // namespace platform
