/*
 * Fills one type registry with the platform, board, turn and presentation types, so that a caller
 * needs a single call.
 */
#include "level/GameTypes.h"

#include "board/BoardTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/Reflection.h"
#include "presentation/PresentationTypes.h"
#include "turn/TurnTypes.h"

void registerGameTypes(platform::TypeRegistry& registry) {
    platform::registerPlatformTypes(registry);
    registerBoardTypes(registry);
    registerTurnTypes(registry);
    registerPresentationTypes(registry);
}
