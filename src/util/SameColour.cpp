/*
 * Sums the squared differences of all four channels, alpha included, and tests them strictly
 * against the squared limit, so no root is needed.
 */
#include "util/SameColour.h"

static_assert(kSameColourSquaredDistance == 1e-5f * 1e-5f);

bool sameColour(platform::Color x, platform::Color y) {
    const float dr = y.r - x.r;
    const float dg = y.g - x.g;
    const float db = y.b - x.b;
    const float da = y.a - x.a;
    return ((dr * dr + dg * dg) + db * db) + da * da < kSameColourSquaredDistance;
}
