#include "platform/tween/Ease.h"

#include <stdexcept>

namespace platform {
namespace {

// A ball dropped onto the floor: four parabolic arcs, each lower than the one before,
// the last landing at exactly 1.
float outBounce(float t) {
    constexpr float kBounciness = 7.5625f;  // 1 / (span of the first arc)^2
    constexpr float kArc = 2.75f;           // the first arc reaches the floor at t = 1 / kArc
    if (t < 1.0f / kArc) return kBounciness * t * t;
    if (t < 2.0f / kArc) {
        t -= 1.5f / kArc;
        return kBounciness * t * t + 0.75f;
    }
    if (t < 2.5f / kArc) {
        t -= 2.25f / kArc;
        return kBounciness * t * t + 0.9375f;
    }
    t -= 2.625f / kArc;
    return kBounciness * t * t + 0.984375f;
}

}  // namespace

float evaluate(Ease ease, float t) {
    // The ends are exact whatever the curve, and anything outside [0, 1] (or NaN) is held there.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            {
                const float u = 1.0f - t;
                return 1.0f - 2.0f * u * u;
            }
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    throw std::invalid_argument("unknown ease");
}

}  // namespace platform
