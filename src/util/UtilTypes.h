#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the framework's utility components.
void registerUtilTypes(platform::TypeRegistry& registry);
