#pragma once

namespace platform {
class TypeRegistry;
}

// Registers every component and asset type of the game and its framework.
void registerGameTypes(platform::TypeRegistry& registry);
