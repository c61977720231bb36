/*
 * Resamples an animation curve in two passes: GenerateNewCurveKeys reads evenly spaced points off
 * the source curve, and GenerateCurveFromVector2 turns them into keys. The tangents come from the
 * source curve and not from neighbouring samples, so they do not depend on how coarse the spacing
 * is.
 */
#include <stdexcept>
#include <string>

#include "util/Utils.h"

namespace Brevant::Utils {

platform::Curve Utils::GenerateCurveWithDesiredKeysCount(const platform::Curve& thisCurve,
                                                         std::int32_t targetPointCounts,
                                                         float slopeError) {
    if (thisCurve.empty()) throw std::invalid_argument("Curve has no keys");
    if (targetPointCounts < 1) {
        throw std::invalid_argument("A curve is resampled into at least 1 interval, not " +
                                    std::to_string(targetPointCounts));
    }
    const platform::Keyframe& first = thisCurve.key(0);
    const platform::Keyframe& last = thisCurve.key(thisCurve.keyCount() - 1);
    // A span from 0 to 2 seconds cut into 4 gives dt = 0.5 and samples at 0, 0.5, 1, 1.5 and 2:
    // one key more than there are intervals.
    const float dt = (last.time - first.time) / static_cast<float>(targetPointCounts);
    const std::vector<platform::Vec2> points = GenerateNewCurveKeys(first, last, dt, thisCurve);
    return GenerateCurveFromVector2(thisCurve, points, slopeError);
}

std::vector<platform::Vec2> Utils::GenerateNewCurveKeys(
    const platform::Keyframe& firstCurvePoint, const platform::Keyframe& lastCurvePoint, float dt,
    const platform::Curve& multiplierAnimCurveY) {
    std::vector<platform::Vec2> points;
    // Accumulated, not recomputed from the index: the rounding may add one sample past the
    // last key.
    for (float t = firstCurvePoint.time; t < lastCurvePoint.time + dt;) {
        points.push_back({t, multiplierAnimCurveY.evaluate(t)});
        const float next = t + dt;
        // Catches a dt too small to change t, which would repeat the same point endlessly: in
        // single precision 16777216 + 0.5 rounds back to 16777216.
        if (!(next > t)) {
            throw std::invalid_argument(
                "The curve's time span is too fine to be cut into intervals of " +
                std::to_string(dt) + " seconds");
        }
        t = next;
    }
    return points;
}

platform::Curve Utils::GenerateCurveFromVector2(const platform::Curve& thisCurve,
                                                std::span<const platform::Vec2> newCurveKeys,
                                                float slopeError) {
    platform::Curve curve;
    const float e = slopeError;
    for (const platform::Vec2& point : newCurveKeys) {
        const float t = point.x;
        const float v = point.y;
        // Each side gets its own slope, so a corner in the source survives. Where the source is t
        // squared, t = 1 and e = 0.5 give (1 - 0.25) / 0.5 = 1.5 coming in and (2.25 - 1) / 0.5 =
        // 2.5 going out.
        const float before = thisCurve.evaluate(t - e);
        const float after = thisCurve.evaluate(t + e);
        // The spans are computed as written: in single precision they may differ from e.
        const float inTangent = (v - before) / (t - (t - e));
        const float outTangent = (after - v) / ((t + e) - t);
        if (!curve.addKey(t, v, inTangent, outTangent)) {
            throw std::invalid_argument("Two curve points share the time " + std::to_string(t));
        }
    }
    return curve;
}

}  // namespace Brevant::Utils
