/*
 * Turns a round shape's projected size in pixels into the coarsest polygon count that still looks
 * round, sending shapes with no such choice straight to the finest.
 */
#include "render/RoundDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace render {

RoundDetail roundDetailFor(float pixelsAcross) {
    for (std::size_t d = 0; d < kRoundDetails; ++d) {
        const float sides = static_cast<float>(kSidesAround[d]);
        // At 20 pixels across, 8 sides miss the circle by about 0.76 and 12 by about 0.34, so
        // Sides12 is picked.
        const float miss =
            0.5f * pixelsAcross * (1.0f - std::cos(std::numbers::pi_v<float> / sides));
        if (miss <= kOutlineTolerancePixels) return static_cast<RoundDetail>(d);
    }
    return RoundDetail::Sides32;
}

float pixelsAcross(const ShapeInstance& shape, const Mat4& viewProjection, const Mat4& projection,
                   int viewportHeight) {
    const float extent =
        std::max({std::abs(shape.scale.x), std::abs(shape.scale.y), std::abs(shape.scale.z)});
    const float w = clipW(viewProjection, shape.position);
    // The negated test also catches a NaN w; infinity then fails each tolerance check and ends at
    // Sides32.
    if (!(w > 1e-4f)) return std::numeric_limits<float>::infinity();
    return extent * std::abs(projection.at(1, 1)) * 0.5f * static_cast<float>(viewportHeight) / w;
}

RoundDetail roundDetailOf(const ShapeInstance& shape, const Mat4& viewProjection,
                          const Mat4& projection, int viewportHeight) {
    if (shape.shape != platform::ShapeKind::Sphere && shape.shape != platform::ShapeKind::Cylinder)
        return RoundDetail::Sides32;
    return roundDetailFor(pixelsAcross(shape, viewProjection, projection, viewportHeight));
}

}  // namespace render
