#pragma once

namespace platform {

// Easing curves: map the normalised time t in [0, 1] to the eased progress.
enum class Ease {
    Linear,
    InOutQuad,
    InOutBounce,
    OutQuad,
};

// The ease a tween has when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluate(Ease ease, float t);

}  // namespace platform
