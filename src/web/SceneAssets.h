#pragma once

// The assets a scene file names, so that the page can read them ahead of the scene, a few in
// each task of its start: the boot scene names every level's asset, and each asset compiles
// its level's board, which made the scene's load one long task.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace web {

// Every {"asset": "<name>"} anywhere in `scene` (an AssetRef field as content writes it),
// each name once, in the order the file first gives it.
std::vector<std::string> assetsNamedIn(const nlohmann::json& scene);

}  // namespace web
