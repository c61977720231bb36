// `skystack sim` at the edges a player and a designer reach: a swipe after the board has
// ended, and files that cannot be used.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
    EXPECT_EQ(json["grid"], nlohmann::json::parse(R"([".     .     r4+r1", ".     .     .",
                                                       ".     .     b1"])"));
    int commands = 0;
    for (const auto& event : json["events"])
        commands += event["event"] == "command";
    EXPECT_EQ(commands, 1) << "the second swipe reached the board";
    EXPECT_EQ(json["finished"], true);
}

// No level has a negative number: one that is stored reads as the first level everywhere.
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

}  // namespace
