/*
 * Answers where a UI object stands and edits its placement through corner offsets. Offsets are
 * derived from anchoredPosition, sizeDelta and pivot, never stored. The rectangle getters run
 * placementOf() afresh on each call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiPlacement.h"

namespace platform {
namespace {

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

// With position (10, 0), size (100, 40) and a centred pivot, offsetMin is (-40, -20) and offsetMax
// is (60, 20).
Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - times(sizeDelta, pivot);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + times(sizeDelta, Vec2{1.0f, 1.0f} - pivot);
}

void RectTransform::setOffsetMin(Vec2 value) {
    // The opposite corner must be read before sizeDelta changes, since it is computed from it.
    const Vec2 upper = offsetMax();
    sizeDelta = upper - value;
    anchoredPosition = value + times(sizeDelta, pivot);
}

void RectTransform::setOffsetMax(Vec2 value) {
    const Vec2 lower = offsetMin();
    sizeDelta = value - lower;
    anchoredPosition = lower + times(sizeDelta, pivot);
}

void RectTransform::stretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

Rect RectTransform::layoutRect() const {
    return placementOf(object()).layout;
}

Rect RectTransform::canvasRect() const {
    const UiPlacement p = placementOf(object());
    return p.visual.apply(p.layout);
}

std::optional<Rect> RectTransform::screenRect() const {
    const UiPlacement p = placementOf(object());
    // Off any canvas there is no scale factor to turn units into pixels.
    if (!p.canvas || !p.canvas->isScreenSpace()) return std::nullopt;
    return p.visual.apply(p.layout).scaled(p.canvas->effectiveScaleFactor());
}

const Canvas* RectTransform::canvas() const {
    return rootCanvasOf(object());
}

}  // namespace platform
