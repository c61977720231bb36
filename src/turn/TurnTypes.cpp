#include "turn/TurnTypes.h"

#include "turn/CommandHandler.h"
#include "turn/SwipeGesture.h"

void registerTurnTypes(platform::TypeRegistry& registry) {
    registry.component<CommandHandler>("CommandHandler");
    registry.component<Components::SwipeGesture>("SwipeGesture")
        .field("_treshold", &Components::SwipeGesture::_treshold);
}
