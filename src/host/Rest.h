#pragma once

// When the game is at rest, as hosts and tools wait for it between their steps. Both ask
// the move queue of the current world, the newest live one (CommandHandler::Find, which
// makes none: without a queue no command waits), so `world` must be that world.

namespace platform {
class World;
}

namespace host {

// The move queue would run a swipe at once (CommandHandler::busy): no command waits and
// none of the sequences registered with the queue (the buildings' motions) plays. Notices
// may still be rising.
bool readyForSwipe();

// Nothing moves any more: no command waits and no tween of the world plays, the notices,
// the score's count-up and the ending's growth included.
bool atRest(platform::World& world);

}  // namespace host
