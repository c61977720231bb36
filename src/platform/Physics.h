#pragma once

// Probes: box colliders and rays. A ray has unlimited length and returns the nearest
// enabled collider it enters. As in most engines, a ray that starts inside a box does not
// hit that box, so an object's own collider never answers its own probe. Trigger
// colliders are hit like any other (they only matter to a physics simulation, which this
// engine does not run). A collider whose object, or an ancestor of it, has been destroyed is
// not hit, although the object itself stays until the end of the frame.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace platform {

class SceneObject;

class BoxCollider : public Component {
public:
    Vec3 center{};            // local offset of the box from the object
    Vec3 size = Vec3::one();  // local size of the box
    bool isTrigger = false;

    // The tag of the object the collider stands on.
    const std::string& tag() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    // The box in world space, as the probes last computed it: valid while no placement has
    // changed anywhere (Transform::changeCount) and the box itself is the same.
    struct WorldBox {
        std::uint64_t placements = ~std::uint64_t{0};
        Vec3 center{};
        Vec3 size{};
        Vec3 worldCenter{};
        Vec3 halfExtent{};
        Quat inverseRotation{};
        bool rotated = false;  // most boxes are not: their rays need no turning
    };
    const WorldBox& worldBox() const;
    mutable WorldBox box_;
};

struct RaycastHit {
    Handle<SceneObject> object;
    Handle<BoxCollider> collider;
    std::string tag;
    float distance = 0.0f;
    Vec3 point{};
};

class Physics {
public:
    // The nearest enabled collider along the ray, or nothing. `direction` need not be
    // normalised; a zero direction hits nothing.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction) const;

    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class BoxCollider;
    void add(BoxCollider& collider);
    void remove(BoxCollider& collider);
    std::vector<BoxCollider*> colliders_;
};

}  // namespace platform
