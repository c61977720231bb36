#include "host/Rest.h"

#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "turn/CommandHandler.h"

namespace host {

// Without a move queue no command waits; asking makes none.
bool readyForSwipe() {
    const CommandHandler* queue = CommandHandler::Find();
    return !queue || !queue->busy();
}

bool atRest(platform::World& world) {
    const CommandHandler* queue = CommandHandler::Find();
    return (!queue || queue->waitingCommands() == 0) && !world.tweens().anyPlaying();
}

}  // namespace host
