#pragma once

// Small UI trees built in code for the UI framework's tests: a world whose hook errors
// reach the test, canvases, rectangles and views.

#include <gtest/gtest.h>

#include <string>

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiView.h"

namespace uiframework {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Box {
    platform::Vec2 anchorMin{0.5f, 0.5f};
    platform::Vec2 anchorMax{0.5f, 0.5f};
    platform::Vec2 pivot{0.5f, 0.5f};
    platform::Vec2 anchoredPosition{};
    platform::Vec2 sizeDelta{100.0f, 100.0f};
};

// Fills the parent.
inline constexpr Box kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};

class UiScene {
public:
    UiScene() { world.setRethrowErrors(true); }

    platform::World world;

    // A root canvas object: engine Canvas and RectTransform.
    platform::SceneObject& canvas(
        const std::string& name,
        platform::CanvasRenderMode mode = platform::CanvasRenderMode::ScreenSpaceOverlay,
        int sortingOrder = 0);
    // A child with a RectTransform laid out as `box`.
    platform::SceneObject& element(platform::SceneObject& parent, const std::string& name,
                                   const Box& box = kStretch);
    platform::UiButton& button(platform::SceneObject& parent, const std::string& name,
                               const Box& box = kStretch);
    // A stretched child carrying a framework view with instant animations unless told.
    platform::UiView& view(platform::SceneObject& parent, const std::string& name);

    // A tap (finger down and up at one place), delivered in the next frame.
    void tap(platform::Vec2 at);
};

void expectRect(const platform::Rect& actual, const platform::Rect& expected,
                float tolerance = 1e-3f);

}  // namespace uiframework
