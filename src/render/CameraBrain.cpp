/*
 * Turns the live camera and the game clock into the pose to draw. The static advance() does the
 * work on whichever State it is given: update() passes the brain's own and peek() a copy, so both
 * give the same answer for the same moment.
 */
#include "render/CameraBrain.h"

#include "platform/tween/Ease.h"

namespace render {
namespace {

// A blend this close to its end has ended: float blend times and double clocks differ in
// their last bits.
constexpr double kSettle = 1e-6;

}  // namespace

std::optional<CameraPose> CameraBrain::advance(State& s, const platform::VirtualCamera* live,
                                               double now, float blendSeconds,
                                               platform::Ease ease) {
    const bool clockWentBack = now < s.lastTime;
    s.lastTime = now;
    if (!live) return s.shown;

    const bool changed = !s.hadCamera || s.camera.get() != live;
    if (changed) {
        const bool cut = !s.shown || clockWentBack || blendSeconds <= 0.0f;
        // The shown pose is still the one from the previous call here, so a change in mid-blend
        // starts from the half-way view without a jump.
        s.blendFrom = cut ? std::nullopt : s.shown;
        s.blendStart = now;
        s.camera = live;
        s.hadCamera = true;
    } else if (clockWentBack) {
        s.blendFrom.reset();
    }

    // Read afresh on each call, so a camera that moves during the blend is still met exactly at
    // its end.
    const CameraPose target = poseOf(*live);
    if (!s.blendFrom) {
        s.shown = target;
        return s.shown;
    }
    const double elapsed = now - s.blendStart;
    if (elapsed >= blendSeconds - kSettle) {
        s.blendFrom.reset();
        s.shown = target;
        return s.shown;
    }
    // With a blend of 0.8 seconds, 0.2 seconds in gives a share of 0.25, which the ease then
    // bends.
    const float share = static_cast<float>(elapsed / blendSeconds);
    s.shown = blendPoses(*s.blendFrom, target, platform::evaluate(ease, share));
    return s.shown;
}

std::optional<CameraPose> CameraBrain::update(const platform::VirtualCamera* live, double now) {
    return advance(state_, live, now, blendSeconds, ease);
}

std::optional<CameraPose> CameraBrain::peek(const platform::VirtualCamera* live, double now) const {
    State copy = state_;
    return advance(copy, live, now, blendSeconds, ease);
}

bool CameraBrain::blending(double now) const {
    return state_.blendFrom.has_value() && now - state_.blendStart < blendSeconds - kSettle;
}

}  // namespace render
