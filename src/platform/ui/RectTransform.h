#pragma once

// The placement of a UI object inside its parent's rectangle, the way designers lay out
// screens for phones of every shape:
//
//   anchorMin, anchorMax  corners of the anchor area, as shares of the parent rectangle
//                         ((0,0) lower-left, (1,1) upper-right); equal anchors pin the
//                         object to one point, spread anchors stretch it with the parent
//   sizeDelta             the object's size minus the anchor area's size, canvas units
//   pivot                 the point of the object (shares of its own size) that
//                         anchoredPosition places and that scaling turns around
//   anchoredPosition      the pivot's offset from its place within the anchor area
//
// offsetMin and offsetMax are the same placement read as the distances of the lower-left
// and upper-right corners from the anchor area's corners.
//
// Rectangles are worked out on demand from the chain of parents up to the canvas, so they
// are never stale: a plain object without a RectTransform passes its parent's rectangle
// through, and the object's transform scale (x and y) scales the object and everything
// below it around the pivot, as drawn.

#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    // Move one corner, keeping the other where it is.
    void setOffsetMin(Vec2 value);
    void setOffsetMax(Vec2 value);
    // Fills the parent rectangle: anchors at its corners, no offsets.
    void stretchToParent();

    // The laid-out rectangle in canvas units, before any scale.
    Rect layoutRect() const;
    // The rectangle as drawn, in canvas units: the scales of this object and its parents
    // applied.
    Rect canvasRect() const;
    // The drawn rectangle in screen pixels; none off a screen-space canvas.
    std::optional<Rect> screenRect() const;

    // The canvas at the top of this object's chain, or nullptr.
    const Canvas* canvas() const;
};

}  // namespace platform
