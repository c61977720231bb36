#pragma once

// Turns object trees and assets back into the content JSON that the reader builds again,
// so that tools can dump what was built. Objects that references point at get generated
// ids; references to objects outside the written trees are written as null. Template
// instances are written out in full (a tree does not remember where it came from), and
// rotations are written as Euler degrees rounded to a thousandth of a degree.

#include <memory>
#include <span>

#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace platform {

// {"root": <object>}. Works on detached trees and live ones alike.
Json writeTemplate(const SceneObject& root);
Json writeTemplate(const Template& source);

// {"objects": [<object>, ...]}; roots that survive scene loads are marked so.
Json writeScene(std::span<const std::unique_ptr<SceneObject>> roots);

// {"type": "<asset type>", "<field>": value, ...}.
Json writeAsset(const Asset& asset);

}  // namespace platform
