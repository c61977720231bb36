#pragma once

// Placement of a scene object: local position, rotation and scale relative to the parent
// object, and the world values derived from the chain of parents. World values are
// computed on demand; there is no cached matrix to go stale. changeCount() grows with every
// change to any placement (or parent), so that a cache of world values (the probes') knows
// when it may still be used.

#include <cstdint>

#include "platform/Math.h"

namespace platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerDegrees(); }
    void setLocalPosition(Vec3 value) {
        localPosition_ = value;
        ++changes_;
    }
    void setLocalRotation(Quat value) {
        localRotation_ = normalized(value);
        ++changes_;
    }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEulerDegrees(degrees)); }
    void setLocalScale(Vec3 value) {
        localScale_ = value;
        ++changes_;
    }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerDegrees(); }
    // Product of the scales up the chain; exact while no parent is rotated and scaled unevenly.
    Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEulerDegrees(degrees)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

    // Turns the forward axis toward a world point, with `up` as the hint for the up axis.
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 inverseTransformDirection(Vec3 world) const;

    SceneObject& object() const { return *owner_; }
    Transform* parent() const;

    // How many placements and parents have changed, in every world, since the start.
    static std::uint64_t changeCount() { return changes_; }
    // Counts a change that no setter sees: an object got another parent.
    static void noteParentChanged() { ++changes_; }

private:
    friend class SceneObject;
    static inline std::uint64_t changes_ = 0;
    SceneObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
};

}  // namespace platform
