#pragma once

// How much of each group of objects (a tower's storeys, say) shows in a frame: its pixels
// where nothing stands in front of it, against its pixels when it stands alone in the same
// view. Measured with flat ID colours drawn with depth (gl::IdPass), from the shapes the
// frame draws, storey trims included.
//
//   gl::IdPass pass;                       // a GL context is current
//   auto shown = render::measureShown(pass, world, camera, viewport, {{&towerA}, {&towerB}});
//   if (shown[0].share() < 0.5) ...        // tower A is more than half hidden

#include <cstdint>
#include <vector>

#include "platform/World.h"
#include "render/CameraPose.h"
#include "render/Viewport.h"

namespace render {

namespace gl {
class IdPass;
}

struct ShownShare {
    std::int64_t shown = 0;  // pixels of the group in the frame
    std::int64_t alone = 0;  // pixels it would cover with nothing else drawn
    // 1 for a group that covers no pixels even alone (off the screen, or nothing drawn).
    double share() const {
        return alone > 0 ? static_cast<double>(shown) / static_cast<double>(alone) : 1.0;
    }
};

// One ShownShare per group, in order. A group is a list of objects: each shape drawn for one
// of them or for any object below one of them in the tree belongs to the group (to the
// first that lists it).
std::vector<ShownShare> measureShown(
    gl::IdPass& pass, const platform::World& world, const CameraPose& camera, Viewport viewport,
    const std::vector<std::vector<const platform::SceneObject*>>& groups);

}  // namespace render
