#include "platform/ui/SafeArea.h"

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiPlacement.h"

namespace platform {
namespace {

// The shares of the parent's span [from, from + span] at which [low, high] lies; the
// whole span when the parent has no extent.
Vec2 shares(float low, float high, float from, float span) {
    if (!(span > 0.0f)) return {0.0f, 1.0f};
    return {(low - from) / span, (high - from) / span};
}

}  // namespace

void SafeArea::onCreate() {
    if (!getComponent<RectTransform>()) object().addComponent<RectTransform>();
}

void SafeArea::applyLayout() {
    auto* rt = getComponent<RectTransform>();
    const World* w = world();
    if (!rt || !w) return;
    rt->stretchToParent();
    const SceneObject* parent = object().parent();
    if (!parent) return;
    const UiPlacement around = placementOf(*parent);
    if (!around.canvas || !around.canvas->isScreenSpace() || !around.visual.invertible()) return;

    // The safe area in the parent's layout space: pixels to canvas units, then undo the
    // scales drawn above the parent.
    const Rect safe = around.visual.unapply(
        w->screen().safeArea().scaled(1.0f / around.canvas->effectiveScaleFactor()));
    const Rect parentRect = around.layout;
    if (conformX) {
        const Vec2 x = shares(safe.x, safe.x + safe.width, parentRect.x, parentRect.width);
        rt->anchorMin.x = x.x;
        rt->anchorMax.x = x.y;
    }
    if (conformY) {
        const Vec2 y = shares(safe.y, safe.y + safe.height, parentRect.y, parentRect.height);
        rt->anchorMin.y = y.x;
        rt->anchorMax.y = y.y;
    }
}

}  // namespace platform
