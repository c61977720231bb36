/*
 * Finds the world-space box around a shape by carrying the eight corners of its local box through
 * the object's transform and keeping the extremes on each axis.
 */
#include "platform/Renderer.h"

#include <algorithm>

#include "platform/Transform.h"

namespace platform {

Bounds Renderer::worldBounds() const {
    const Transform& t = transform();
    // A quad is flat: its z size does not count.
    const Vec3 half{size.x * 0.5f, size.y * 0.5f, shape == ShapeKind::Quad ? 0.0f : size.z * 0.5f};
    Vec3 lo{};
    Vec3 hi{};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number choose the side on x, y and z: corner 5 (binary
        // 101) is +x, -y, +z.
        const Vec3 local{center.x + ((corner & 1) ? half.x : -half.x),
                         center.y + ((corner & 2) ? half.y : -half.y),
                         center.z + ((corner & 4) ? half.z : -half.z)};
        const Vec3 world = t.transformPoint(local);
        // The first corner seeds both extremes; starting from zero would stretch the box to the
        // world origin.
        if (corner == 0) {
            lo = hi = world;
            continue;
        }
        lo = {std::min(lo.x, world.x), std::min(lo.y, world.y), std::min(lo.z, world.z)};
        hi = {std::max(hi.x, world.x), std::max(hi.y, world.y), std::max(hi.z, world.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace platform
