#include "util/Utils.h"

namespace Brevant::Utils {

namespace {

// The squared distance under which two colours are the same colour: a tolerance of 1e-5
// per unit, squared in single precision (just below 1e-10).
constexpr float kSameColourSquaredDistance = 9.9999994e-11f;
static_assert(kSameColourSquaredDistance == 1e-5f * 1e-5f);

bool sameColour(platform::Color x, platform::Color y) {
    const float dr = y.r - x.r;
    const float dg = y.g - x.g;
    const float db = y.b - x.b;
    const float da = y.a - x.a;
    return ((dr * dr + dg * dg) + db * db) + da * da < kSameColourSquaredDistance;
}

}  // namespace

bool Utils::CanMatchColorsLists(std::span<const platform::Color> colors1,
                                std::span<const platform::Color> colors2) {
    for (const platform::Color& x : colors1) {
        for (const platform::Color& y : colors2) {
            if (sameColour(x, y)) return true;
        }
    }
    return false;
}

}  // namespace Brevant::Utils
