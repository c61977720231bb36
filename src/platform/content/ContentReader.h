#pragma once

// Builds scenes, templates and assets from parsed content files (the format is described in
// docs/content-format.md). Everything is built detached: components are made through the
// type registry and get no hooks. A file that cannot be used throws ContentError naming
// `file` and the JSON path of the fault, and nothing that was built survives.

#include <memory>
#include <string>
#include <vector>

#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/content/ContentLoader.h"

namespace platform {

// {"objects": [<object>, ...]}: the scene's root objects, in file order.
std::vector<std::unique_ptr<SceneObject>> readScene(const Json& document, const std::string& file,
                                                    ContentLoader& loader);

// {"root": <object>}: the template's tree.
std::unique_ptr<SceneObject> readTemplateRoot(const Json& document, const std::string& file,
                                              ContentLoader& loader);

// {"type": "<asset type>", "<field>": value, ...}: the asset, not yet named.
std::unique_ptr<Asset> readAsset(const Json& document, const std::string& file,
                                 ContentLoader& loader);

}  // namespace platform
