#pragma once

// The deep copy behind World::instantiate and template instances in content files.

#include <memory>

#include "platform/SceneObject.h"

namespace platform {

// A detached copy of `original` and its descendants: names, tags, active flags, local
// placement, and every component with its registered fields. References that point inside
// the copied tree are remapped to the copies; others keep their target. No hooks run.
// Throws std::logic_error when a component's type is not registered.
std::unique_ptr<SceneObject> copyTree(const SceneObject& original);

}  // namespace platform
