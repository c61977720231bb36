#include "turn/TurnTypes.h"

#include "turn/CommandHandler.h"
#include "turn/SwipeGesture.h"

void registerTurnTypes(platform::TypeRegistry& registry) {
    registry.component<CommandHandler>("CommandHandler");
    registry
        .component<Components::SwipeGesture>("SwipeGesture")
        // The content files' name for it, misspelt as the design spells it.
        .field("_treshold", &Components::SwipeGesture::threshold);
}
