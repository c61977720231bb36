#pragma once

// What the renderer last drew, and whether a new frame would differ: the heart of "draw
// only when something changed or moves". A frame differs when anything it would show
// differs from the last one drawn: a transform, a colour, a text, a view's alpha or place,
// the camera (a newly live camera, and a blend in progress, which moves it every frame), a playing
// particle effect, the viewport. An idle screen gives the same snapshot frame after frame, so
// nothing is drawn.
//
// GL-free: hosts and tests use it headless; SceneRenderer draws what advance() returns.

#include <optional>

#include "platform/World.h"
#include "render/CameraBrain.h"
#include "render/EmitterTrails.h"
#include "render/SceneSnapshot.h"

namespace render {

class DrawState {
public:
    CameraBrain brain;

    // The frame the world would show now, changing nothing.
    SceneSnapshot preview(const platform::World& world, Viewport viewport) const;
    // Nothing has been drawn yet, or preview() differs from what was.
    bool differs(const platform::World& world, Viewport viewport) const;
    // Moves the camera brain on to the world's time and returns the frame to draw, which is
    // remembered as drawn.
    const SceneSnapshot& advance(const platform::World& world, Viewport viewport);
    // One frame's work in one reading of the scene: moves the camera brain and the particle
    // trails on (as follow() does), and when the frame differs from the last one drawn (or
    // with `force`) keeps it as drawn and returns it; otherwise returns null.
    const SceneSnapshot* advanceIfChanged(const platform::World& world, Viewport viewport,
                                          bool force);
    // Moves the camera brain on without drawing, for hosts that draw only now and then but
    // want camera blends to run from the moment a camera went live, and particle trails to
    // remember where they were emitted.
    void follow(const platform::World& world);
    // Forgets the last frame (the host's framebuffer lost its contents), so the next differs.
    void invalidate() { lastDrawn_.reset(); }
    // The frame drawn last, if any.
    const SceneSnapshot* lastDrawn() const { return lastDrawn_ ? &*lastDrawn_ : nullptr; }
    // Where the particle effects' emitters have been, recorded by follow() and advance().
    const EmitterTrails& trails() const { return trails_; }

private:
    std::optional<SceneSnapshot> lastDrawn_;
    EmitterTrails trails_;
};

}  // namespace render
