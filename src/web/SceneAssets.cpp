/*
 * Walks a scene's JSON depth first and gathers asset names into one list that the whole recursion
 * shares.
 */
#include "web/SceneAssets.h"

#include <algorithm>

namespace web {
namespace {

void collect(const nlohmann::json& value, std::vector<std::string>& names) {
    if (value.is_object()) {
        // An object with further members, such as {"asset": "a", "x": 1}, is no reference; it is
        // searched like any other content.
        if (value.size() == 1 && value.contains("asset") && value["asset"].is_string()) {
            const auto& name = value["asset"].get_ref<const std::string&>();
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
            return;
        }
    }
    if (value.is_structured()) {
        for (const auto& item : value)
            collect(item, names);
    }
}

}  // namespace

std::vector<std::string> assetsNamedIn(const nlohmann::json& scene) {
    std::vector<std::string> names;
    collect(scene, names);
    return names;
}

}  // namespace web
