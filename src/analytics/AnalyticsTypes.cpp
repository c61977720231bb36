/*
 * Registers both analytics components under their unqualified class names, the strings by which
 * the registry knows them.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsManager.h"
#include "analytics/Quillmark.h"
#include "platform/Reflection.h"

void registerAnalyticsTypes(platform::TypeRegistry& registry) {
    registry.component<Brevant::Analytics::Scripts::AnalyticsManager>("AnalyticsManager");
    registry.component<Brevant::Analytics::Scripts::Quillmark>("Quillmark");
}
