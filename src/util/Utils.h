#pragma once

// The framework's static toolbox: number and angle arithmetic, text splitting, helpers
// over scene objects, colour matching, curve resampling and animator queries, next to the
// generic list helpers it inherits. It holds no state.
//
// Arithmetic is in single precision, evaluated in the order written, with no clamping and
// no guard against a zero divisor: such a division gives the IEEE infinity or NaN.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Animator.h"
#include "platform/AnimatorStateInfo.h"
#include "platform/Bounds.h"
#include "platform/Curve.h"
#include "platform/Math.h"
#include "util/ListHelpers.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace Brevant::Utils {

struct Utils : ListHelpers {
    // --- numbers --------------------------------------------------------------------------
    // Angles in degrees from [0, 360) to (-180, 180]: above 180 loses 360, once.
    static float NormalizeThisVectorParameter(float parameter);
    static platform::Vec3 NormalizeThisVector(platform::Vec3 vector);
    // Where `value` lies between `min` and `max`, as a share; not clamped.
    static float Normalize(float value, float min, float max);
    // Maps `value` from [nonNormalizedMin, nonNormalizedMax] onto [goalMin, goalMax].
    static float DeNormalize(float value, float nonNormalizedMin, float nonNormalizedMax,
                             float goalMin, float goalMax);
    // Maps a share onto [goalMin, goalMax].
    static float DeNormalize(float value, float goalMin, float goalMax);
    // The turn at point2 on the way point1 -> point2 -> point3: positive counter-clockwise
    // (y up), negative clockwise, zero when straight. Single precision, widened.
    static double Cross(platform::Vec2 point1, platform::Vec2 point2, platform::Vec2 point3);
    static float GetSlope(platform::Vec2 firstPoint, platform::Vec2 secondPoint);

    // --- text -------------------------------------------------------------------------------
    // The pieces between the separators, empty ones included: "a,,b" gives "a", "", "b".
    static std::vector<std::string> Split(std::string_view fullString, char splitChar);

    // --- scene objects ------------------------------------------------------------------
    // The transform nearest to `toThis` in world space; of equally near ones the earliest.
    // None for an empty list; missing entries are passed over.
    static platform::Transform* GetClosestTransform(std::span<platform::Transform* const> ofThese,
                                                    const platform::Transform& toThis);
    // A box around the object's position that holds every renderer on it and its active
    // descendants.
    static platform::Bounds GetMaxBounds(const platform::SceneObject& g);
    // Rebuilds the layout of every UI rectangle on the object and its active descendants,
    // the object's own first. The two do the same.
    static void UpdateUI(platform::SceneObject& obj);
    static void UpdateLayoutGroups(platform::SceneObject& go);

    // --- colours --------------------------------------------------------------------------
    // Whether some colour of the first list is (nearly exactly) some colour of the second.
    static bool CanMatchColorsLists(std::span<const platform::Color> colors1,
                                    std::span<const platform::Color> colors2);

    // --- curves ---------------------------------------------------------------------------
    // The curve resampled into `targetPointCounts` even intervals from its first key to its
    // last, each key's tangents measured on the source curve over `slopeError` seconds on
    // either side. Throws std::invalid_argument "Curve has no keys" for an empty curve, and
    // for a count below 1 or one too fine for the curve's time span.
    static platform::Curve GenerateCurveWithDesiredKeysCount(const platform::Curve& thisCurve,
                                                             std::int32_t targetPointCounts,
                                                             float slopeError);
    // A curve through the given points, tangents measured on `thisCurve` as above.
    static platform::Curve GenerateCurveFromVector2(const platform::Curve& thisCurve,
                                                    std::span<const platform::Vec2> newCurveKeys,
                                                    float slopeError);

    // --- animators ------------------------------------------------------------------------
    // The name of the first of the controller's clips that names the layer's current state.
    static std::optional<std::string> GetCurrentStateName(const platform::Animator& animator,
                                                          int layer);
    // That clip's length in seconds, or 0.
    static float GetCurrentClipLength(const platform::Animator& animator, int layer);
    // Whether some layer is in the named state; `animatorStateInfo` gets that layer's
    // description, or layer 0's when none is.
    static bool IsInState(const platform::Animator& animator, std::string_view stateName,
                          platform::AnimatorStateInfo& animatorStateInfo);
    // Resets the trigger of every parameter's name, whatever the parameter's kind.
    static void ResetAllTriggers(platform::Animator& animator);

private:
    // Samples from the first key's time on, `dt` apart by repeated addition, while the time
    // is before the last key's time plus `dt`.
    static std::vector<platform::Vec2> GenerateNewCurveKeys(
        const platform::Keyframe& firstCurvePoint, const platform::Keyframe& lastCurvePoint,
        float dt, const platform::Curve& multiplierAnimCurveY);
};

}  // namespace Brevant::Utils
