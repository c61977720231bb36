// The game's level list: every level in the boot scene's list, each one proven by `check`
// with the par and solution it records, solvable by `solve`, and won in the real game by
// playing its recorded solution.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/LevelFile.h"
#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::runSkystack;

const std::filesystem::path kContent = SKYSTACK_CONTENT_DIR;

// The parser throws when the file can't be opened or holds no valid JSON, so a wrong path shows up
// as an exception and not as an empty list.
nlohmann::json jsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The level files in the order the level manager plays them, from the boot scene.
std::vector<std::string> shippedLevels() {
    std::vector<std::string> levels;
    const nlohmann::json boot = jsonFile(kContent / "scenes" / "Boot.json");
    for (const auto& object : boot["objects"]) {
        // Only the direct children of the scene's objects are searched. An object may lack
        // "children", hence the default empty array, but each child must have "components", since
        // operator[] on a const object requires the key.
        for (const auto& child : object.value("children", nlohmann::json::array())) {
            for (const auto& component : child["components"]) {
                if (component["type"] != "LevelManager") continue;
                for (const auto& config : component["levelsConfigs"]) {
                    const nlohmann::json asset =
                        jsonFile(kContent / "assets" / (config["asset"].get<std::string>() + ".json"));
                    // Drops the first seven characters of the template's path. What is left has to
                    // be the name of a file in the levels folder without its extension, because
                    // the tests below build their paths from it.
                    levels.push_back(asset["gridPrefab"]["template"].get<std::string>().substr(7));
                }
            }
        }
    }
    return levels;
}

TEST(ShippedLevels, TheListPlaysEveryLevelFileOnce) {
    const std::vector<std::string> listed = shippedLevels();
    EXPECT_EQ(listed.size(), 30U);
    std::vector<std::string> files;
    // Directory order is unspecified, so the comparison ignores order. It still counts: file names
    // are unique, so a level listed twice fails, as does a file no config refers to.
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "levels")) {
        if (entry.path().extension() == ".json") files.push_back(entry.path().stem().string());
    }
    EXPECT_THAT(files, ::testing::UnorderedElementsAreArray(listed));
}

// The parameter is a level file's name without ".json", as shippedLevels() returns it.
class ShippedLevel : public ::testing::TestWithParam<std::string> {
protected:
    std::filesystem::path file() const { return kContent / "levels" / (GetParam() + ".json"); }
};

TEST_P(ShippedLevel, RecordsItsParAndASolutionThatCheckProves) {
    const LevelDescription level = readLevelFile(file());
    // These have to be assertions that stop the test, because the par is dereferenced further
    // down.
    ASSERT_TRUE(level.par.has_value());
    ASSERT_TRUE(level.solution.has_value());
    EXPECT_FALSE(level.name.empty());
    const auto check = runSkystack("check '" + file().string() + "'");
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_THAT(check.out, HasSubstr("its par " + std::to_string(*level.par) + " is right"));
    EXPECT_THAT(check.out, HasSubstr("its solution"));
}

TEST_P(ShippedLevel, CanBeFinishedBySolve) {
    const LevelDescription level = readLevelFile(file());
    ASSERT_TRUE(level.par.has_value());
    // The recorded par is the search depth, so `solve` must get by with no more swipes than the
    // par allows.
    const auto result =
        runSkystack("solve '" + file().string() + "' --depth " + std::to_string(*level.par));
    EXPECT_EQ(result.status, 0) << result.out << result.err;
}

TEST_P(ShippedLevel, ItsSolutionWinsTheRealGame) {
    const LevelDescription level = readLevelFile(file());
    ASSERT_TRUE(level.solution.has_value());
    const auto result =
        runSkystack("sim '" + file().string() + "' --swipes '" + *level.solution + "'");
    // Stops here on a failed run, so its error text is shown before the output is parsed as JSON.
    ASSERT_EQ(result.status, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["finished"], true);
    EXPECT_THAT(json["result"].get<std::string>(), HasSubstr("WinStatus: True"));
}

// The list is read while the tests are being registered, before any test body runs.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& test) {
                             // Test names may hold only letters, digits and underscores, so
                             // "11-tall-order" becomes "L11_tall_order". Two files whose names
                             // differ only in punctuation would clash. The cast is needed because
                             // isalnum is undefined for negative chars.
                             std::string name;
                             for (const char c : test.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return "L" + name;
                         });

}  // namespace
