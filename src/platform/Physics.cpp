#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace platform {
namespace {

// Ray against an axis-aligned box in the box's own space. Returns the entry parameter,
// or nothing when the ray misses or starts inside.
std::optional<float> enterBox(Vec3 origin, Vec3 direction, Vec3 min, Vec3 max) {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    if (tNear < 0.0f) return std::nullopt;  // behind the origin, or the origin is inside
    return tNear;
}

// Destruction waits for the end of the frame; until then the object and its colliders are
// still there, but a probe must not find what is already on its way out (a level built in
// the frame its predecessor was let go stands in the same place).
bool onItsWayOut(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o->destroyRequested()) return true;
    }
    return false;
}

}  // namespace

const std::string& BoxCollider::tag() const {
    return object().tag();
}

const BoxCollider::WorldBox& BoxCollider::worldBox() const {
    const std::uint64_t placements = Transform::changeCount();
    if (box_.placements == placements && box_.center == center && box_.size == size) return box_;
    const Transform& t = transform();
    const Vec3 half = scaled(size, t.lossyScale()) * 0.5f;
    const Quat rotation = t.rotation();
    box_ = {placements,
            center,
            size,
            t.transformPoint(center),
            {std::abs(half.x), std::abs(half.y), std::abs(half.z)},
            rotation.inverse(),
            !(rotation == Quat::identity())};
    return box_;
}

void BoxCollider::onEnable() {
    if (World* w = world()) w->physics().add(*this);
}

void BoxCollider::onDisable() {
    if (World* w = world()) w->physics().remove(*this);
}

void Physics::add(BoxCollider& collider) {
    colliders_.push_back(&collider);
}

void Physics::remove(BoxCollider& collider) {
    std::erase(colliders_, &collider);
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction) const {
    const Vec3 dir = normalized(direction);
    if (length(dir) == 0.0f) return std::nullopt;
    BoxCollider* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (BoxCollider* collider : colliders_) {
        if (onItsWayOut(collider->object())) continue;
        const BoxCollider::WorldBox& box = collider->worldBox();
        // In the box's frame the box is axis aligned and the ray parameter is unchanged.
        const Vec3 localOrigin = box.rotated ? box.inverseRotation * (origin - box.worldCenter)
                                             : origin - box.worldCenter;
        const Vec3 localDir = box.rotated ? box.inverseRotation * dir : dir;
        const auto hit = enterBox(localOrigin, localDir, -box.halfExtent, box.halfExtent);
        if (hit && *hit < bestDistance) {
            bestDistance = *hit;
            best = collider;
        }
    }
    if (!best) return std::nullopt;
    return RaycastHit{Handle<SceneObject>(&best->object()), Handle<BoxCollider>(best), best->tag(),
                      bestDistance, origin + dir * bestDistance};
}

}  // namespace platform
