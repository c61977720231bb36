/*
 * Checks which asset names are collected from a scene's JSON. Small scenes in a table fix the
 * rules: an object whose only key is "asset", with a text value, counts as a reference at any
 * depth, and each name is listed once in the order first met. The last test walks the real boot
 * scene on its own and requires every level it finds there to be among the collected names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileBytes.h"
#include "platform/JsonText.h"
#include "web/SceneAssets.h"

namespace {

using Names = std::vector<std::string>;

// The description doubles as the test's name, so it must stay unique once its punctuation has been
// replaced.
struct Case {
    const char* what;
    const char* scene;
    Names names;
};

class SceneAssetsCase : public ::testing::TestWithParam<Case> {};

TEST_P(SceneAssetsCase, NamesTheAssetsOnce) {
    EXPECT_EQ(web::assetsNamedIn(nlohmann::json::parse(GetParam().scene)), GetParam().names);
}

// In the third case "b" appears twice but is listed at its first place only. The parser keeps
// object keys sorted, so "list" is visited before "x".
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneAssetsCase,
    ::testing::Values(
        Case{"none", R"({"objects": [{"name": "a", "components": []}]})", {}},
        Case{"in a field",
             R"({"objects": [{"components": [{"look": {"asset": "sky"}}]}]})",
             {"sky"}},
        Case{"in order, each once",
             R"({"list": [{"asset": "b"}, {"asset": "a"}, {"asset": "b"}], "x": {"asset": "c"}})",
             {"b", "a", "c"}},
        Case{"deep in children",
             R"({"objects": [{"children": [{"children": [{"c": [{"asset": "deep"}]}]}]}]})",
             {"deep"}},
        Case{"not a reference: other keys beside it, or a name that is not text",
             R"({"a": {"asset": "x", "more": 1}, "b": {"asset": 3}, "c": {"template": "t"}})",
             {}}),
    [](const ::testing::TestParamInfo<Case>& param) {
        // Test names may hold only letters, digits and underscores, so "in a field" becomes
        // in_a_field. The cast is needed because isalnum is undefined for negative char values.
        std::string name;
        for (const char c : std::string(param.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The game's boot scene: every level the level manager plays is among the assets named.
TEST(SceneAssets, TheBootSceneNamesEveryLevel) {
    const std::filesystem::path file =
        std::filesystem::path(SKYSTACK_CONTENT_DIR) / "scenes" / "Boot.json";
    const nlohmann::json scene = platform::parseJsonText(*platform::readFileBytes(file));
    const Names named = web::assetsNamedIn(scene);
    Names levels;
    // Looks for level managers only in the direct children of the top objects. An object without
    // children is skipped through the empty default, while each child needs a "components" entry
    // and each component a "type".
    for (const auto& object : scene["objects"])
        for (const auto& child : object.value("children", nlohmann::json::array()))
            for (const auto& component : child["components"])
                if (component["type"] == "LevelManager")
                    for (const auto& config : component["levelsConfigs"])
                        levels.push_back(config["asset"]);
    // Without this, a scene in which no level was found would pass, as the loop below would check
    // nothing.
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels)
        EXPECT_NE(std::find(named.begin(), named.end(), level), named.end()) << level;
}

}  // namespace
