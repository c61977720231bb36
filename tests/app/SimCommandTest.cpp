#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::runSkystack;
using testing_support::TempFolder;

constexpr const char* kLevel = R"({
  "name": "Two reds",
  "palette": { "r": "#E53935", "b": "#1E88E5" },
  "grid": [ "r1 . r1 b1" ],
  "endingObjects": []
})";

TEST(SimCommand, PlaysTheSwipesAndReportsTheBoardTheScoreAndTheEnd) {
    const TempFolder folder;
    const auto level = folder.write("two-reds.json", kLevel);
    const auto result = runSkystack("sim '" + level.string() + "' --swipes 'R' --trace");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["tuning"]["buildingMovementTime"], 0.5);
    EXPECT_EQ(json["tuning"]["buildingHeight"], 0.8);
    ASSERT_EQ(json["buildings"].size(), 2U);
    EXPECT_EQ(json["buildings"][0]["cell"], nlohmann::json::parse("[0, 2]"));
    EXPECT_EQ(json["buildings"][0]["floors"], nlohmann::json::parse(R"([
        {"color": "r", "level": 4, "floorHeight": 0.0}, {"color": "r", "level": 1, "floorHeight": 0.8}])"));
    EXPECT_EQ(json["score"], 100);
    EXPECT_EQ(json["notices"], nlohmann::json::parse(R"(["+100"])"));
    EXPECT_EQ(json["ended"], true) << "red tower and blue: no two free buildings share a colour";

    std::vector<std::string> kinds;
    for (const auto& e : json["events"])
        kinds.push_back(e["event"]);
    EXPECT_EQ(kinds.front(), "swipe");
    EXPECT_EQ(kinds[1], "command");
    EXPECT_THAT(kinds, ::testing::Contains("movementDone"));
    EXPECT_THAT(kinds, ::testing::Contains("notice"));
    EXPECT_EQ(kinds.back(), "notice")
        << "the end comes after the blue building's move, before the landing";
}

TEST(SimCommand, RefusesBadArgumentsAndBadLevelsWithStatusTwoAndNoJson) {
    const TempFolder folder;
    const auto good = folder.write("good.json", kLevel);
    const auto bad =
        folder.write("bad.json", R"({"palette": {"r": "#E53935"}, "grid": ["r1 q1"]})");
    struct Case {
        std::string arguments;
        std::string message;
    };
    for (const Case& c :
         {Case{"sim", "which level file?"},
          Case{"sim '" + good.string() + "' --swipes 'RX'", "\"X\" is not a swipe"},
          Case{"sim '" + good.string() + "' --seed minus", "is not a whole number"},
          Case{"sim '" + good.string() + "' --frobnicate", "unknown option --frobnicate"},
          Case{"sim '" + bad.string() + "'", "grid row 1, column 2 (\"q1\")"},
          Case{"sim '" + (folder.path() / "missing.json").string() + "'", "cannot open"}}) {
        const auto result = runSkystack(c.arguments);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_TRUE(result.out.empty()) << c.arguments;
        EXPECT_THAT(result.err, HasSubstr(c.message)) << c.arguments;
    }
}

TEST(SimCommand, TheSameSeedPlaysTheSameGame) {
    const TempFolder folder;
    const auto level = folder.write("ending.json", R"({
      "palette": { "r": "#E53935", "b": "#1E88E5" }, "grid": [ "r1 . . r1 b1 . ." ] })");
    const auto first = runSkystack("sim '" + level.string() + "' --swipes 'R,L' --seed 7 --trace");
    const auto second = runSkystack("sim '" + level.string() + "' --swipes 'R,L' --seed 7 --trace");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
