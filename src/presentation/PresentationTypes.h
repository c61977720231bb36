#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the presentation's component types and their content fields.
void registerPresentationTypes(platform::TypeRegistry& registry);
