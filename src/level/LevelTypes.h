#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the level framework's types: the level contract, the level manager, the game
// manager and the framework's demonstration content.
//
// In content, the level manager's `levelsConfigs` is an array of {"asset": name} or null
// entries; left out or null, the manager has no list at all ("Assign some levels"), while
// [] is a list with no levels ("No levels to load").
void registerLevelTypes(platform::TypeRegistry& registry);
