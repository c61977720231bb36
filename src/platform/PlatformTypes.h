#pragma once

namespace platform {

class TypeRegistry;

// Registers the engine's own component types (colliders, cameras, renderers, labels...).
// Every World registers them in the global registry when it is made.
void registerPlatformTypes(TypeRegistry& registry);

}  // namespace platform
