#pragma once

// The keyboard's stand-ins for a player's finger, for hosts that offer keys as a
// convenience: each becomes the finger events a real tap or stroke would make, so the game
// sees nothing but touches.

#include "platform/Math.h"

namespace platform {
class World;
}

// Queues a tap on the centre of the first button that takes taps now (the shown view's);
// answers whether there was one.
bool tapShownButton(platform::World& world);

// Queues a stroke of 200 pixels from the middle of the screen in `direction` (screen space:
// (0, 1) is toward the top).
void strokeFromCentre(platform::World& world, platform::Vec2 direction);
