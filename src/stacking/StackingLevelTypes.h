#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the stacking level, its configuration and the components they point at.
void registerStackingLevelTypes(platform::TypeRegistry& registry);
