/*
 * Computes a UI object's rectangle and drawn scale by recursing up to the root canvas and applying
 * each RectTransform on the way back down. Layout and scale stay separate, so a scale never alters
 * the sizes children are laid out from.
 */
#include "platform/ui/UiPlacement.h"

#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

Rect layoutIn(const RectTransform& rt, const Rect& parent) {
    const Vec2 anchorMinPos = parent.min() + times(parent.size(), rt.anchorMin);
    const Vec2 anchorMaxPos = parent.min() + times(parent.size(), rt.anchorMax);
    const Vec2 anchorSpan = anchorMaxPos - anchorMinPos;
    const Vec2 size = anchorSpan + rt.sizeDelta;
    // Along x, in a parent from 0 to 1000, anchors and pivot at 0.5, position 20 and size 100 put
    // the pivot at 520 and the left edge at 470.
    const Vec2 pivotPos = anchorMinPos + times(anchorSpan, rt.pivot) + rt.anchoredPosition;
    const Vec2 min = pivotPos - times(size, rt.pivot);
    return {min.x, min.y, size.x, size.y};
}

// Scaling by the object's own transform scale around its pivot.
UiAffine scaleAround(Vec2 pivotPoint, Vec2 scale) {
    // The offset keeps the pivot still: at 100 with scale 2 it is -100, and 100 * 2 - 100 = 100.
    return {scale, {pivotPoint.x - pivotPoint.x * scale.x, pivotPoint.y - pivotPoint.y * scale.y}};
}

}  // namespace

UiPlacement placementOf(const SceneObject& object) {
    const auto* canvas = object.getComponent<Canvas>();
    if (canvas && canvas->isRootCanvas()) return {canvas->rootRect(), {}, canvas};

    UiPlacement placement;
    if (const SceneObject* parent = object.parent()) placement = placementOf(*parent);
    if (!placement.canvas) return {};

    if (const auto* rt = object.getComponent<RectTransform>()) {
        placement.layout = layoutIn(*rt, placement.layout);
        const Vec3 s = object.transform().localScale();
        const Vec2 pivotPoint = placement.layout.min() + times(placement.layout.size(), rt->pivot);
        // The object's own scale applies first, then its parents'.
        placement.visual = placement.visual.after(scaleAround(pivotPoint, {s.x, s.y}));
    }
    return placement;
}

}  // namespace platform
