#pragma once

#include "platform/Reflection.h"

// Registers the turn pipeline's component types.
void registerTurnTypes(platform::TypeRegistry& registry);
