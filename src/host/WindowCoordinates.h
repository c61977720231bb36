#pragma once

// Between a window's coordinates and the engine's screen space.
//
// A window reports pointer positions in window units with the origin at the top-left
// corner and y growing downward; on a high-DPI display its drawable has more pixels than it
// has units (the pixel ratio). The engine's screen is the drawable: pixels, origin at the
// lower-left corner, y growing upward. Automation reports rectangles in window units, top-left
// origin, which is what xdotool and a browser's pointer events use.

#include "platform/Math.h"
#include "platform/ui/Rect.h"

struct WindowMetrics {
    int windowWidth = 1;  // window units
    int windowHeight = 1;
    int drawableWidth = 1;  // pixels
    int drawableHeight = 1;

    // Drawable pixels per window unit, across (1 without high-DPI scaling).
    float pixelRatioX() const {
        return static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    }
    float pixelRatioY() const {
        return static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    }
};

// A point in window units (top-left origin) as an engine screen position.
inline platform::Vec2 windowToScreen(const WindowMetrics& m, float x, float y) {
    return {x * m.pixelRatioX(), static_cast<float>(m.drawableHeight) - y * m.pixelRatioY()};
}

// A rectangle of the engine's screen as window units, with `y` its top edge from the
// window's top.
inline platform::Rect screenToWindow(const WindowMetrics& m, const platform::Rect& r) {
    const float top = static_cast<float>(m.drawableHeight) - (r.y + r.height);
    return {r.x / m.pixelRatioX(), top / m.pixelRatioY(), r.width / m.pixelRatioX(),
            r.height / m.pixelRatioY()};
}
