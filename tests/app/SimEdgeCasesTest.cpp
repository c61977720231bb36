// `skystack sim` at the edges a player and a designer reach: a swipe after the board has
// ended, and files that cannot be used.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::runSkystack;
using testing_support::TempFolder;

TEST(SimEdgeCases, ASwipeAfterTheBoardHasEndedMovesNothing) {
    // R ends the first shipped level; its decorations then grow for two seconds, and the
    // level finishes only after them. The L that follows must not move the board.
    const auto result = runSkystack(std::string("sim '") + SKYSTACK_CONTENT_DIR +
                                    "/levels/01-first-steps.json' --swipes 'R L' --trace");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["grid"], nlohmann::json::parse(R"([".     .     .", ".     .     r4+r1",
                                                       ".     .     ."])"));
    int commands = 0;
    for (const auto& event : json["events"])
        commands += event["event"] == "command";
    EXPECT_EQ(commands, 1) << "the second swipe reached the board";
    EXPECT_EQ(json["finished"], true);
}

// No level has a negative number: one that is stored is reset to the first level, with a
// warning, and reads as it everywhere.
TEST(SimEdgeCases, ANegativeStoredLevelPlaysReportsAndAdvancesAsLevelZero) {
    for (const int stored : {-1, -5, -2147483647 - 1}) {
        SCOPED_TRACE(stored);
        const TempFolder folder;
        const auto store =
            folder.write("progress.json", "{\"Brevant_CurrentLevel\": " + std::to_string(stored) +
                                              ", \"Brevant_TotalScore\": 0}");
        const auto result = runSkystack("sim --levels --swipes R --store '" + store.string() + "'");
        ASSERT_EQ(result.status, 0) << result.err;
        const auto json = nlohmann::json::parse(result.out);
        EXPECT_EQ(json["level"], "First steps");
        EXPECT_THAT(json["result"].get<std::string>(), HasSubstr("LevelNumber 0"));
        EXPECT_EQ(json["analytics"][0],
                  nlohmann::json::parse(R"({"call": "gameStarted", "level": "0"})"));
        EXPECT_EQ(json["store"]["level"], 1);
        EXPECT_THAT(result.err, HasSubstr("holds level " + std::to_string(stored) +
                                          ", below the first; the game starts again from level 1"));
    }
}

TEST(SimEdgeCases, AStoreInAFolderThatDoesNotExistIsRefusedNamingTheFolder) {
    const TempFolder folder;
    const auto missing = folder / "no" / "such";
    const auto result =
        runSkystack("sim --levels --store '" + (missing / "progress.json").string() + "'");
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("the folder " + missing.string() + " does not exist"));
    EXPECT_FALSE(std::filesystem::exists(folder / "no")) << "only the default folder is made";
}

TEST(SimEdgeCases, ADamagedStoreIsKeptAsideAndTheGameStartsFresh) {
    const TempFolder folder;
    const auto store = folder.write("progress.json", R"({"Brevant_CurrentLevel": 4, "Brev)");
    const auto result = runSkystack("sim --levels --swipes R --store '" + store.string() + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.err,
                HasSubstr("warning: the store " + store.string() + " is not valid JSON"));
    EXPECT_THAT(result.err, HasSubstr("it is kept as " + store.string() + ".corrupt-"));
    EXPECT_EQ(nlohmann::json::parse(result.out)["store"]["level"], 1);
}

// The content the level's scene loads (the environment, its cameras and canvas, the notice
// and the dust) is read when the first level is built: a fault there is a content error
// with its file and place, exit 2, not a run that waits for a level that never comes.
TEST(SimEdgeCases, AFaultInTheContentTheLevelLoadsIsReportedWithItsFileAndPlace) {
    struct Case {
        const char* name;
        std::string file;  // under the content folder
        std::string from;
        std::string to;
        std::string reported;
    };
    const std::vector<Case> cases{
        {"text that is not JSON", "scenes/Environment.json", "\"buildingMovementTime\": 0.5",
         "\"buildingMovementTime\": 0.5x", "scenes/Environment.json: not valid JSON at line 8"},
        {"a number beyond a double", "scenes/Environment.json", "\"buildingMovementTime\": 0.5",
         "\"buildingMovementTime\": 1e309",
         "scenes/Environment.json: not valid JSON at line 8, column 35: the number 1e309 is out "
         "of range"},
        {"a tuning value beyond a float", "scenes/Environment.json",
         "\"buildingMovementTime\": 0.5", "\"buildingMovementTime\": 1e39",
         "scenes/Environment.json at /objects/0/components/0/buildingMovementTime: the number "
         "1e+39 is out of range for this field"},
        {"a movement time beyond a minute", "scenes/Environment.json",
         "\"buildingMovementTime\": 0.5", "\"buildingMovementTime\": 18446744073709551616",
         "scenes/Environment.json at /objects/0/components/0/buildingMovementTime: the value "
         "18446744073709551616 is out of range; it is from -60 to 60"},
        {"a camera that is not there", "scenes/Environment.json",
         "\"startCam\": { \"ref\": \"startCam\" }", "\"startCam\": { \"ref\": \"startCamera\" }",
         "scenes/Environment.json at /objects/1/components/0/startCam: no object in this file has "
         "the id \"startCamera\""},
        {"the notice template", "templates/effects/Notice.json", "\"name\": \"Text\"",
         "\"name\": \"Text\", \"colour\": 1",
         "templates/effects/Notice.json at /root/children/0/colour"},
        {"the dust template", "templates/effects/Dust.json", "\"rate\": 150", "\"rate\": 1e39",
         "templates/effects/Dust.json at /root/components/0/rate"},
        {"a view's animation", "templates/ui/TapToStartView.json", "\"duration\": 0.25",
         "\"duration\": 18446744073709551616",
         "templates/ui/TapToStartView.json at /root/components/1/showAnimation/duration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const auto content = folder / "content";
        std::filesystem::copy(SKYSTACK_CONTENT_DIR, content,
                              std::filesystem::copy_options::recursive);
        std::string text;
        {
            std::ifstream in(content / c.file);
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
        }
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << "the content changed: " << c.from;
        text.replace(at, c.from.size(), c.to);
        std::ofstream(content / c.file, std::ios::trunc) << text;

        const auto result =
            runSkystack("sim '" + (content / "levels" / "01-first-steps.json").string() +
                        "' --content '" + content.string() + "' --swipes R");
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_TRUE(result.out.empty());
        EXPECT_THAT(result.err, HasSubstr("skystack sim: " + c.reported));
        EXPECT_THAT(result.err, ::testing::Not(HasSubstr("timed out")));
    }
}

}  // namespace
