#pragma once

// Follows the live virtual camera and blends smoothly when another one becomes live.
//
// Rules:
//   - The first camera ever seen is cut to, and so is any camera when the clock runs
//     backwards (a new world) or the blend time is zero or less.
//   - When the live camera changes, a blend of `blendSeconds` starts from the pose shown at
//     that moment (so a change during a blend continues from wherever the view stands) to
//     the new camera, eased by `ease`. The new camera is followed live while the blend
//     runs: its shakes and glides show through.
//   - While no camera is live, the last pose shown stays.
//
// Time is the world's scaled game time, so a picture taken at a game time is the same on
// every run. The brain keeps no reference that could dangle: a destroyed camera reads as
// a change.

#include <optional>

#include "platform/Handle.h"
#include "platform/VirtualCamera.h"
#include "platform/tween/Ease.h"
#include "render/CameraPose.h"

namespace render {

class CameraBrain {
public:
    float blendSeconds = 0.8f;
    platform::Ease ease = platform::Ease::InOutQuad;

    // The pose to draw at `now`, with `live` (maybe nullptr) as the live camera, and the
    // brain's state moved on to that moment.
    std::optional<CameraPose> update(const platform::VirtualCamera* live, double now);
    // What update() would give, changing nothing.
    std::optional<CameraPose> peek(const platform::VirtualCamera* live, double now) const;

    // Whether `live` is the camera the brain follows already (a new one starts a blend on
    // the next update()).
    bool follows(const platform::VirtualCamera* live) const {
        return !live || (state_.hadCamera && state_.camera.get() == live);
    }
    // A blend is under way at `now`.
    bool blending(double now) const;

private:
    struct State {
        platform::Handle<const platform::VirtualCamera> camera;
        bool hadCamera = false;
        std::optional<CameraPose> shown;
        std::optional<CameraPose> blendFrom;
        double blendStart = 0.0;
        double lastTime = 0.0;
    };
    static std::optional<CameraPose> advance(State& state, const platform::VirtualCamera* live,
                                             double now, float blendSeconds, platform::Ease ease);

    State state_;
};

}  // namespace render
