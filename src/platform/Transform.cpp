/*
 * Computes world placement by climbing the parent chain on each call, and turns world values into
 * local ones for the setters. position, rotation and lossyScale recurse through parent() until an
 * object without a parent returns its local value.
 */
#include "platform/Transform.h"

#include "platform/SceneObject.h"

namespace platform {

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * scaled(lossyScale(), local);
}

// Undoes transformPoint in reverse order: position, rotation, then scale. An axis with zero scale
// gives 0 instead of a division by zero. With position x 10, no rotation and scale 2, world x 14
// becomes 2.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Vec3 s = lossyScale();
    const Vec3 r = rotation().inverse() * (world - position());
    return {s.x != 0 ? r.x / s.x : 0.0f, s.y != 0 ? r.y / s.y : 0.0f, s.z != 0 ? r.z / s.z : 0.0f};
}

Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return rotation().inverse() * world;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? normalized(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? scaled(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    setLocalRotation(p ? p->rotation().inverse() * world : world);
}

void Transform::lookAt(Vec3 target, Vec3 upHint) {
    const Vec3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (length(direction) == 0.0f) return;
    setRotation(Quat::lookRotation(direction, upHint));
}

}  // namespace platform
