#pragma once

// The hint's arrow over a live board: where it stands, which way it points, and its moment
// on the screen. The arrow's look is a template (the shipped one is
// templates/effects/HintArrow.json) that points along its local +z and is about one cell
// long. It is laid flat over the board's middle, above its tallest building, turned the way
// the swipe would move the buildings in the world, so that the camera shows it pointing
// the way the buildings will go, whatever its angle.
//
// The arrow is scenery only: its tweens are not registered with the move queue, so a swipe
// never waits for it, and it touches nothing of the board, the queue or the score.

#include "host/Direction.h"
#include "platform/Math.h"
#include "platform/Template.h"

class Grid;

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace host {

struct HintArrowPlacement {
    platform::Vec3 position;   // over the board's middle, above its tallest building
    platform::Vec3 direction;  // unit, horizontal: the way the swipe moves the buildings
    float cellSize = 1.0f;     // the distance between two neighbouring cells
};

// Where the arrow for `swipe` stands over `grid`. A board of one row or column (or none)
// has no measured step that way: the world axis the shipped boards use (+x right, +z up
// the board) stands in.
HintArrowPlacement placeHintArrow(const Grid& grid, Direction swipe);

// A copy of `look` at `at`, scaled to the board's cells: it pops up, nudges forward along
// its direction a few times, shrinks away and is destroyed `seconds` after it was made.
platform::SceneObject& showHintArrow(platform::World& world, const platform::Prefab<>& look,
                                     const HintArrowPlacement& at, float seconds);

}  // namespace host
