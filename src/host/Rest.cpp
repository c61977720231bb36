#include "host/Rest.h"

#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "turn/CommandHandler.h"

namespace host {

bool readyForSwipe() {
    return !CommandHandler::Instance().busy();
}

bool atRest(platform::World& world) {
    return CommandHandler::Instance().waitingCommands() == 0 && !world.tweens().anyPlaying();
}

}  // namespace host
