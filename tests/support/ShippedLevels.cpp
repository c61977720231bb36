/*
 * Follows the content's own references from the boot scene to each level's asset and on to its
 * grid file, keeping the order in which they are listed.
 */
#include "support/ShippedLevels.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {
namespace {

// A file that is missing or malformed makes the parse throw.
nlohmann::json jsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

}  // namespace

std::vector<std::filesystem::path> shippedLevels() {
    const std::filesystem::path content = SKYSTACK_CONTENT_DIR;
    std::vector<std::filesystem::path> levels;
    const nlohmann::json boot = jsonFile(content / "scenes" / "Boot.json");
    for (const auto& object : boot["objects"]) {
        // Looks only at direct children of the scene's objects; an object without any is passed
        // over.
        for (const auto& child : object.value("children", nlohmann::json::array())) {
            for (const auto& component : child["components"]) {
                if (component["type"] != "LevelManager") continue;
                for (const auto& config : component["levelsConfigs"]) {
                    const nlohmann::json asset = jsonFile(
                        content / "assets" / (config["asset"].get<std::string>() + ".json"));
                    // The template has no extension: "levels/a" gives <content>/levels/a.json.
                    const std::string grid = asset["gridPrefab"]["template"];  // "levels/<file>"
                    levels.push_back(content / (grid + ".json"));
                }
            }
        }
    }
    return levels;
}

}  // namespace testing_support
