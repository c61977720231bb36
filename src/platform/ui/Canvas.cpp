/*
 * Works out how a canvas maps to the screen. For screen-space canvases rootRect() divides the
 * screen size by effectiveScaleFactor(), which nested canvases take from the topmost canvas found
 * by rootCanvasOf(). Without a world, rootRect() falls back to the default screen size.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {

bool usable(float value) {
    return std::isfinite(value) && value > 0.0f;
}

}  // namespace

const Canvas* rootCanvasOf(const SceneObject& object) {
    const Canvas* top = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        // The walk goes on to the last parent, so the highest canvas overwrites those found below
        // it.
        if (const auto* c = o->getComponent<Canvas>()) top = c;
    }
    return top;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* top = rootCanvasOf(object());
    return top ? *top : *this;
}

float Canvas::effectiveScaleFactor() const {
    const Canvas& root = rootCanvas();
    if (&root != this) return root.effectiveScaleFactor();
    if (!isScreenSpace()) return 1.0f;
    if (!scaleWithScreenSize) return usable(scaleFactor) ? scaleFactor : 1.0f;
    const World* w = world();
    if (!w || !usable(referenceResolution.x) || !usable(referenceResolution.y)) return 1.0f;
    const Vec2 screen = w->screen().size();
    const float match =
        std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // With a 1080 x 1920 reference, a 2160 x 1920 screen and a match of 0.5, the logarithms are 1
    // and 0, so the factor is 2^0.5, about 1.41.
    return std::exp2(lerp(logWidth, logHeight, match));
}

Rect Canvas::rootRect() const {
    if (isScreenSpace()) {
        const World* w = world();
        const Vec2 screen = w ? w->screen().size()
                              : Vec2{static_cast<float>(Screen::kDefaultWidth),
                                     static_cast<float>(Screen::kDefaultHeight)};
        const float scale = effectiveScaleFactor();
        return {0.0f, 0.0f, screen.x / scale, screen.y / scale};
    }
    const auto* rt = getComponent<RectTransform>();
    if (!rt) return {};
    const Vec2 size = rt->sizeDelta;
    // A size of 200 x 100 with pivot (0.5, 0.5) gives x -100 and y -50, which puts the pivot at
    // the origin.
    return {-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y};
}

}  // namespace platform
