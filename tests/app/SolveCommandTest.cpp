/*
 * Writes small levels into a temporary folder, runs the solver on them and checks the exit status
 * together with the JSON it prints. Status 0 means solved, 1 means the search ended without a
 * solution, and 2 means an argument was refused. The JSON is printed for status 1 as well, so a
 * caller can still read how the search ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::runSkystack;
using testing_support::TempFolder;

TEST(SolveCommand, FindsTheShortestSequencesThatFinishALevel) {
    const TempFolder folder;
    const auto level = folder.write("corner.json", R"({
      "palette": { "r": "#E53935", "b": "#1E88E5" },
      "grid": [ "r1 . .", ". . .", ". . r1" ] })");
    const auto result = runSkystack("solve '" + level.string() + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_TRUE(json["solved"]);
    // The first swipe may go any of four ways and lines the reds up on one edge; either direction
    // along that edge then stacks them, which gives 4 x 2 = 8 sequences. Their order is left open.
    std::vector<std::string> swipes;
    for (const auto& s : json["solutions"])
        swipes.push_back(s["swipes"]);
    // Two swipes are needed: one to line the reds up, one to stack them.
    EXPECT_THAT(swipes,
                ::testing::UnorderedElementsAre("RD", "RU", "LD", "LU", "UR", "UL", "DR", "DL"));
    EXPECT_EQ(json["solutions"][0]["score"], 100);
    // Four swipes tried from each of the five positions make 20.
    EXPECT_EQ(json["movesPlayed"], 20);
    EXPECT_EQ(json["positionsSearched"], 5) << "the start and the four it leads to";
}

TEST(SolveCommand, StopsAtALimitAndSaysHowFarItGot) {
    const TempFolder folder;
    const auto level = folder.write("wide.json", R"({
      "palette": { "r": "#E53935", "b": "#1E88E5", "g": "#43A047" },
      "grid": [ "r1 . b1 . g1 . r1", ". . . . . . .", "g1 . r1 . b1 . b1", ". . . . . . g1" ] })");
    const auto result = runSkystack("solve '" + level.string() + "' --max-positions 50");
    EXPECT_EQ(result.status, 1);
    // The message goes on with a length that depends on how far the search got, so the match stops
    // just before it.
    EXPECT_THAT(result.err, HasSubstr("stopped early: it reached the limit of 50 positions, "
                                      "after trying every sequence of up to "));
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_FALSE(json["solved"]);
    EXPECT_THAT(json["stopped"].get<std::string>(), HasSubstr("limit of 50 positions"));
}

TEST(SolveCommand, SaysSoWhenNothingWithinTheDepthFinishes) {
    const TempFolder folder;
    const auto level = folder.write("apart.json", R"({
      "palette": { "r": "#E53935" }, "grid": [ "r1 # r1" ] })");
    // The obstacle keeps the reds apart in a single row, so no swipe changes the board and the
    // start is the one position there is, whatever depth is allowed.
    const auto result = runSkystack("solve '" + level.string() + "' --depth 3");
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(nlohmann::json::parse(result.out)["solved"]);
    EXPECT_EQ(nlohmann::json::parse(result.out)["positionsSearched"], 1);
    const auto bad = runSkystack("solve '" + level.string() + "' --depth 0");
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, HasSubstr("--depth"));
}

}  // namespace
