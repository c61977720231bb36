#pragma once

// Where a UI object stands: the layout pass behind RectTransform's rectangles.

#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class SceneObject;

// A per-axis scale and offset: the map from layout space to the drawn canvas space.
struct UiAffine {
    Vec2 scale{1.0f, 1.0f};
    Vec2 offset{};

    constexpr Vec2 apply(Vec2 p) const {
        return {p.x * scale.x + offset.x, p.y * scale.y + offset.y};
    }
    Rect apply(const Rect& r) const { return Rect::fromCorners(apply(r.min()), apply(r.max())); }
    // The point that apply() takes to `p`; none when an axis is scaled to nothing.
    constexpr bool invertible() const { return scale.x != 0.0f && scale.y != 0.0f; }
    constexpr Vec2 unapply(Vec2 p) const {
        return {(p.x - offset.x) / scale.x, (p.y - offset.y) / scale.y};
    }
    Rect unapply(const Rect& r) const {
        return Rect::fromCorners(unapply(r.min()), unapply(r.max()));
    }
    // This map after `inner`: apply(inner.apply(p)).
    constexpr UiAffine after(const UiAffine& inner) const {
        return {{scale.x * inner.scale.x, scale.y * inner.scale.y},
                {scale.x * inner.offset.x + offset.x, scale.y * inner.offset.y + offset.y}};
    }
};

struct UiPlacement {
    Rect layout;                     // canvas units, unscaled
    UiAffine visual;                 // layout space to drawn canvas units
    const Canvas* canvas = nullptr;  // the root canvas; nullptr off any canvas
};

// The placement of `object`, worked out from the root canvas down. An object on no
// canvas gets an empty rectangle at the origin.
UiPlacement placementOf(const SceneObject& object);

}  // namespace platform
