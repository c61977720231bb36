/*
 * Drives a transform from the value read in begin to a fixed target, with one class per kind of
 * motion. LeafTween calls begin once, then apply with raw progress, which each class eases itself,
 * and finish writes the target directly so that no interpolation error remains. Snapping rounds
 * only what is written, never the stored start or target.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Vec3 maybeSnapped(Vec3 v, bool snapping) {
    return snapping ? snapped(v) : v;
}

// Height of a hop above the straight path: a parabola over each of `count` equal spans.
float hopHeight(float progress, int count) {
    // With 2 hops, progress 0.25 is the middle of the first and gives the full height 1; progress
    // 0.5 falls between them and gives 0.
    const float span = progress * static_cast<float>(count);
    const float within = span - std::floor(span);
    return 4.0f * within * (1.0f - within);
}

}  // namespace

Vec3 snapped(Vec3 v) {
    // std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

// --- move ----------------------------------------------------------------------------------

MoveTween::MoveTween(TweenSystem& owner, SceneObject& target, Vec3 to, float length, bool snapping)
    : LeafTween(owner, length, &target), to_(to), snapping_(snapping) {}

bool MoveTween::begin(SceneObject* object) {
    from_ = object->transform().position();
    return true;
}

void MoveTween::apply(SceneObject* object, float progress) {
    object->transform().setPosition(maybeSnapped(lerp(from_, to_, eased(progress)), snapping_));
}

void MoveTween::finish(SceneObject* object) {
    object->transform().setPosition(maybeSnapped(to_, snapping_));
}

// --- move of the height ---------------------------------------------------------------------

MoveYTween::MoveYTween(TweenSystem& owner, SceneObject& target, float toY, float length,
                       bool snapping)
    : LeafTween(owner, length, &target), toY_(toY), snapping_(snapping) {}

bool MoveYTween::begin(SceneObject* object) {
    fromY_ = object->transform().position().y;
    return true;
}

void MoveYTween::apply(SceneObject* object, float progress) {
    write(*object, lerp(fromY_, toY_, eased(progress)));
}

void MoveYTween::finish(SceneObject* object) {
    write(*object, toY_);
}

void MoveYTween::write(SceneObject& object, float y) const {
    // x and z are read anew: other tweens may move them meanwhile.
    Vec3 position = object.transform().position();
    // Only the height is rounded; x and z keep their fractions.
    position.y = snapping_ ? std::round(y) : y;
    object.transform().setPosition(position);
}

// --- jump ------------------------------------------------------------------------------------

JumpTween::JumpTween(TweenSystem& owner, SceneObject& target, Vec3 to, float power, int count,
                     float length, bool snapping)
    : LeafTween(owner, length, &target),
      to_(to),
      power_(power),
      count_(count),
      snapping_(snapping) {}

bool JumpTween::begin(SceneObject* object) {
    from_ = object->transform().position();
    return true;
}

void JumpTween::apply(SceneObject* object, float progress) {
    // The ease shapes the travel towards the target, while the hops use raw progress and so take
    // equal time each.
    Vec3 position = lerp(from_, to_, eased(progress));
    // Added before snapping, so the hop is rounded together with the path.
    position.y += power_ * hopHeight(progress, count_);
    object->transform().setPosition(maybeSnapped(position, snapping_));
}

void JumpTween::finish(SceneObject* object) {
    // The hop height is zero at the end, so the target is written alone.
    object->transform().setPosition(maybeSnapped(to_, snapping_));
}

// --- rotate ------------------------------------------------------------------------------------

RotateTween::RotateTween(TweenSystem& owner, SceneObject& target, Vec3 eulerDegrees, float length)
    : LeafTween(owner, length, &target), to_(Quat::fromEulerDegrees(eulerDegrees)) {}

bool RotateTween::begin(SceneObject* object) {
    from_ = object->transform().rotation();
    // q and -q are the same rotation: head for whichever of the two is nearer.
    float cosArc = from_.x * to_.x + from_.y * to_.y + from_.z * to_.z + from_.w * to_.w;
    // The dot product of two unit quaternions is the cosine of the arc between them; a negative
    // one means the other sign of the target is nearer.
    arcEnd_ = cosArc < 0.0f ? Quat{-to_.x, -to_.y, -to_.z, -to_.w} : to_;
    // Rounding can push the dot product of equal rotations just above 1, where acos would give
    // NaN.
    cosArc = std::min(std::abs(cosArc), 1.0f);
    arc_ = std::acos(cosArc);
    const float sinArc = std::sin(arc_);
    // The absolute value above keeps the arc within a quarter turn, so a tiny sine can only mean a
    // tiny arc. Zero tells apply to blend linearly instead of dividing by almost nothing.
    inverseSinArc_ = sinArc > 1e-4f ? 1.0f / sinArc : 0.0f;
    return true;
}

void RotateTween::apply(SceneObject* object, float progress) {
    const float t = eased(progress);
    float wFrom = 1.0f - t;
    float wTo = t;
    if (inverseSinArc_ > 0.0f) {  // a very short arc is as good as a straight line
        // These sine weights keep the turning speed even for an even t. For a 90 degree turn the
        // quaternion arc is 45 degrees, so at t = 0.5 both weights are sin 22.5 / sin 45, about
        // 0.541.
        wFrom = std::sin((1.0f - t) * arc_) * inverseSinArc_;
        wTo = std::sin(t * arc_) * inverseSinArc_;
    }
    const Quat& a = from_;
    const Quat& b = arcEnd_;
    object->transform().setRotation({wFrom * a.x + wTo * b.x, wFrom * a.y + wTo * b.y,
                                     wFrom * a.z + wTo * b.z, wFrom * a.w + wTo * b.w});
}

void RotateTween::finish(SceneObject* object) {
    // Written with the target's own sign, which is the same rotation as the arc's end.
    object->transform().setRotation(to_);
}

// --- scale -------------------------------------------------------------------------------------

ScaleTween::ScaleTween(TweenSystem& owner, SceneObject& target, Vec3 to, float length)
    : LeafTween(owner, length, &target), to_(to) {}

bool ScaleTween::begin(SceneObject* object) {
    // Local scale, unlike the world values the other tweens here read, so a parent's scale still
    // applies on top.
    from_ = object->transform().localScale();
    return true;
}

void ScaleTween::apply(SceneObject* object, float progress) {
    object->transform().setLocalScale(lerp(from_, to_, eased(progress)));
}

void ScaleTween::finish(SceneObject* object) {
    object->transform().setLocalScale(to_);
}

}  // namespace platform
