/*
 * Fills one type registry by handing it to each module's registration function in turn.
 */
#include "host/GameTypes.h"

#include "analytics/AnalyticsTypes.h"
#include "board/BoardTypes.h"
#include "level/LevelTypes.h"
#include "level/demo/DemoTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/Reflection.h"
#include "presentation/PresentationTypes.h"
#include "stacking/StackingLevelTypes.h"
#include "turn/TurnTypes.h"
#include "ui/UiTypes.h"
#include "util/UtilTypes.h"

// Each call adds to the same registry, so a new module's types need a call here. The two demo
// calls are compiled only when SKYSTACK_DEMO_TYPES is nonzero; left undefined, it counts as zero.
void registerGameTypes(platform::TypeRegistry& registry) {
    platform::registerPlatformTypes(registry);
    registerBoardTypes(registry);
    registerTurnTypes(registry);
    registerPresentationTypes(registry);
    registerLevelTypes(registry);
    registerUiTypes(registry);
#if SKYSTACK_DEMO_TYPES
    // The framework's demonstration levels; the page ships none of their content.
    Brevant::GameManager::Demo::registerDemoTypes(registry);
    registerUiDemoTypes(registry);
#endif
    registerStackingLevelTypes(registry);
    registerAnalyticsTypes(registry);
    registerUtilTypes(registry);
}
