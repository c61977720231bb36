#pragma once

// A walkable cell. Its probe looks up from the cell to see whether a building stands on it.

#include <cstdint>

#include "board/GridUnit.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Physics.h"

class GridUnitNormal : public GridUnit {
public:
    // Start of the probe ray, added to the cell's world position.
    platform::Vec3 offset{};
    // Direction of the probe ray.
    platform::Vec3 raycastDirection{0.0f, 1.0f, 0.0f};
    // Kept with the layout; the probe does not filter by it.
    std::int32_t layerMask = -1;
    // The cell's own collider.
    platform::Handle<platform::BoxCollider> collider;

    Scripts::Types::GridType type() const override { return Scripts::Types::GridType::Normal; }

    // Whether a building stands on the cell.
    bool DoRaycast() const;
    // Takes the cell's own collider out of every later probe.
    void DisableCollider();
};
