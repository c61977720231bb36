#include "host/Rest.h"

#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "turn/CommandHandler.h"

namespace host {

bool readyForSwipe() {
    CommandHandler& queue = CommandHandler::Instance();
    if (queue.waitingCommands() > 0) return false;
    for (const auto& sequence : queue.registeredTweens()) {
        if (sequence.isPlaying()) return false;
    }
    return true;
}

bool atRest(platform::World& world) {
    return CommandHandler::Instance().waitingCommands() == 0 && !world.tweens().anyPlaying();
}

}  // namespace host
