#pragma once

// An axis-aligned box in world space, as hosts use it for culling and framing.

#include "platform/Math.h"

namespace platform {

struct Bounds {
    Vec3 center{};
    Vec3 size{};

    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform
