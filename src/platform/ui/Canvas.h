#pragma once

// The engine's canvas: the root of a tree of UI objects and how it maps to the screen.
//
// A screen-space canvas (overlay, or drawn in front of a camera) covers the whole screen:
// its rectangle is the screen measured in canvas units, and one canvas unit is
// effectiveScaleFactor() pixels. With scaleWithScreenSize the factor follows the screen
// from the reference resolution, blending width and height by matchWidthOrHeight (0: the
// width alone decides, 1: the height alone) on a logarithmic scale, so a canvas authored
// at 1080 x 1920 keeps its proportions on every phone. A world-space canvas is a flat
// panel in the scene: its rectangle comes from its RectTransform and it has no place on
// the screen that the engine could compute headless, so nothing on it takes taps.
//
// A canvas below another canvas is a nested canvas: it lays out like any UI object and
// takes the render mode of the canvas at the top.

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/VirtualCamera.h"
#include "platform/ui/Rect.h"

namespace platform {

template <class E>
struct EnumNames;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr const char* names[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera",
                                            "WorldSpace"};
};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Screen-space camera: the camera the canvas is drawn in front of, and how far.
    Handle<VirtualCamera> worldCamera;
    float planeDistance = 100.0f;
    // Among canvases of one render mode, a higher order is drawn on top.
    int sortingOrder = 0;

    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    // Pixels per canvas unit when the canvas does not scale with the screen.
    float scaleFactor = 1.0f;

    bool isScreenSpace() const { return renderMode != CanvasRenderMode::WorldSpace; }
    // The canvas at the top of this one's chain of canvases (this one when it has none above).
    const Canvas& rootCanvas() const;
    bool isRootCanvas() const { return &rootCanvas() == this; }

    // Pixels per canvas unit; 1 for a world-space canvas and for unusable settings.
    float effectiveScaleFactor() const;
    // The root rectangle in canvas units: the screen for screen-space canvases, the
    // RectTransform's own rectangle around the object for world-space ones.
    Rect rootRect() const;
};

// The canvas at the top of the object's chain of canvases, or nullptr when the object
// stands on no canvas.
const Canvas* rootCanvasOf(const SceneObject& object);

}  // namespace platform
