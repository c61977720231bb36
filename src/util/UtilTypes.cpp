/*
 * Makes TimeScaler known to the type registry under that name.
 */
#include "util/UtilTypes.h"

#include "platform/Reflection.h"
#include "util/TimeScaler.h"

void registerUtilTypes(platform::TypeRegistry& registry) {
    registry.component<Brevant::Utils::TimeScaler>("TimeScaler");
}
