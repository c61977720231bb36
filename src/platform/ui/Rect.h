#pragma once

// An axis-aligned rectangle of the UI: canvas units or screen pixels, origin at the
// lower-left corner, y growing upward (the touch layer's convention).

#include <algorithm>
#include <ostream>

#include "platform/Math.h"

namespace platform {

struct Rect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // bottom edge
    float width = 0.0f;
    float height = 0.0f;

    // The rectangle between two corners, in whichever order they come.
    static Rect fromCorners(Vec2 a, Vec2 b) {
        const float left = std::min(a.x, b.x);
        const float bottom = std::min(a.y, b.y);
        return {left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom};
    }

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included: a tap on the border of a button still reaches it.
    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Rect scaled(float factor) const {
        return {x * factor, y * factor, width * factor, height * factor};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ")";
}

}  // namespace platform
