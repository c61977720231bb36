/*
 * Holds the arithmetic on numbers, angles and points; each result depends on the arguments alone.
 * Normalize and the three-argument DeNormalize undo each other up to rounding, and the
 * five-argument form does both steps in one.
 */
#include "util/Utils.h"

namespace Brevant::Utils {

float Utils::NormalizeThisVectorParameter(float parameter) {
    // 270 becomes -90, while 180 and -200 come back unchanged.
    if (parameter > 180.0f) return parameter - 360.0f;
    return parameter;
}

platform::Vec3 Utils::NormalizeThisVector(platform::Vec3 vector) {
    return {NormalizeThisVectorParameter(vector.x), NormalizeThisVectorParameter(vector.y),
            NormalizeThisVectorParameter(vector.z)};
}

float Utils::Normalize(float value, float min, float max) {
    return (value - min) / (max - min);
}

float Utils::DeNormalize(float value, float nonNormalizedMin, float nonNormalizedMax, float goalMin,
                         float goalMax) {
    // 5 on [0, 10] is the share 0.5, which lands at 150 on [100, 200].
    return ((value - nonNormalizedMin) / (nonNormalizedMax - nonNormalizedMin)) *
               (goalMax - goalMin) +
           goalMin;
}

float Utils::DeNormalize(float value, float goalMin, float goalMax) {
    return (goalMax - goalMin) * value + goalMin;
}

double Utils::Cross(platform::Vec2 point1, platform::Vec2 point2, platform::Vec2 point3) {
    // The points (0, 0), (1, 0), (1, 1) give 1 * 1 - 0 * 0 = 1, a left turn.
    const float turn = (point2.x - point1.x) * (point3.y - point2.y) -
                       (point2.y - point1.y) * (point3.x - point2.x);
    return static_cast<double>(turn);
}

float Utils::GetSlope(platform::Vec2 firstPoint, platform::Vec2 secondPoint) {
    return (secondPoint.y - firstPoint.y) / (secondPoint.x - firstPoint.x);
}

}  // namespace Brevant::Utils
