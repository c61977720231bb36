#pragma once

// The hint's arrow over a live board: where it stands, which way it points, and its moment
// on the screen. The arrow's look is a template (the shipped one is
// templates/effects/HintArrow.json) that points along its local -y (the way a tapered
// cylinder narrows), one unit long, and is stretched to its length (y) and width (x, z)
// here; its parts must not be rotated, since a stretched parent does not turn with them. It floats
// over the board's middle, above its tallest building, pointing the way the swipe moves the
// buildings in the world as the camera sees that way: tilted into the plane that faces the camera,
// so that a swipe toward or away from the camera is not foreshortened to a stub on the screen.
//
// The arrow is scenery only: its tweens are not registered with the move queue, so a swipe
// never waits for it, and it touches nothing of the board, the queue or the score.

#include <optional>

#include "format/Direction.h"
#include "platform/Math.h"
#include "platform/Template.h"

class Grid;

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace host {

struct HintArrowPlacement {
    platform::Vec3 position;   // its middle: over the board's, above its tallest building
    platform::Vec3 direction;  // unit: where its head points
    platform::Vec3 facing;     // unit, across `direction`: toward the camera (or up)
    float length = 1.0f;       // world units, head to tail
    float width = 1.0f;        // world units: what the template's one unit across becomes
};

// Where the arrow for `swipe` stands over `grid`, seen along `viewForward` (the camera's
// forward axis; none: from straight above, the arrow lies flat). Its length grows with the
// board, its width with the cells. A board of one row or column (or none) has no measured
// step that way: the world axis the shipped boards use (+x right, +z up the board) stands
// in.
HintArrowPlacement placeHintArrow(const Grid& grid, Direction swipe,
                                  std::optional<platform::Vec3> viewForward);

// The way the player looks at the board, as the renderer draws it: the live camera's forward
// axis, or the board's stage camera's before one is live; none without a camera.
std::optional<platform::Vec3> viewForwardOver(const platform::World& world, const Grid& grid);

// A copy of `look` at `at`: it pops up, nudges forward along its direction a few times,
// shrinks away and is destroyed `seconds` after it was made.
platform::SceneObject& showHintArrow(platform::World& world, const platform::Prefab<>& look,
                                     const HintArrowPlacement& at, float seconds);

}  // namespace host
