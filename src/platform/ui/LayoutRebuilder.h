#pragma once

// Layout rebuilds on request. Rectangles are worked out on demand, so what a rebuild does
// is run the layout controllers that drive RectTransforms: after a rebuild, every
// rectangle at or below the given one reflects the screen and the drivers as they are now.

namespace platform {

class RectTransform;
class World;

namespace LayoutRebuilder {

// Applies every enabled layout controller on the rectangle's object and its active
// descendants, parents before children, at once.
void forceRebuildLayoutImmediate(RectTransform& rect);
// The same for every layout controller of the world.
void rebuildAll(World& world);

}  // namespace LayoutRebuilder
}  // namespace platform
