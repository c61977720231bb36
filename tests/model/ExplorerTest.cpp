#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/EndingSearch.h"
#include "model/Explorer.h"
#include "support/ModelLevel.h"

namespace {

using Rows = std::vector<std::string>;
using testing_support::modelLevelOf;

struct ExploreCase {
    const char* name;
    Rows rows;
    std::optional<std::string> shortestEnding;  // none: the level can never end
    std::size_t positions;
    std::size_t endings;
    std::size_t deadEnds;
    std::optional<std::string> wayIntoDeadEnd = std::nullopt;
};

class ExplorerTest : public ::testing::TestWithParam<ExploreCase> {};

TEST_P(ExplorerTest, FindsTheParThePositionsAndTheDeadEnds) {
    const ExploreCase& c = GetParam();
    const model::Exploration x = model::explore(modelLevelOf(c.rows));
    ASSERT_TRUE(x.complete());
    EXPECT_EQ(x.shortestEnding ? std::optional(swipeString(*x.shortestEnding)) : std::nullopt,
              c.shortestEnding);
    EXPECT_EQ(x.positions, c.positions);
    EXPECT_EQ(x.endings, c.endings);
    EXPECT_EQ(x.deadEnds, c.deadEnds);
    EXPECT_EQ(x.wayIntoDeadEnd ? std::optional(swipeString(*x.wayIntoDeadEnd)) : std::nullopt,
              c.wayIntoDeadEnd);
}

// Positions count arrangements by colour: where the free buildings of each colour stand.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplorerTest,
    ::testing::Values(
        // Right and left end it; up and down move nothing.
        ExploreCase{"OneSwipeStacksARow", {"r1 . r1"}, "R", 3, 2, 0},
        ExploreCase{"AnObstacleBetweenThemForever", {"r1 # r1"}, std::nullopt, 1, 0, 1, ""},
        // Two reds in opposite corners: one swipe lines them up, the next stacks them.
        ExploreCase{"TwoSwipesFromOppositeCorners", {"r1 . .", ". . .", ". . r1"}, "RU", 9, 4, 0},
        // Up or down fills a row with red, blue, red, which no swipe ever breaks.
        ExploreCase{
            "AWrongFirstSwipeLocksTheBoard", {"r1 . r1", ". . .", ". b1 ."}, "R", 5, 2, 2, "U"},
        // No two buildings share a colour at the start: whatever the first swipe does, even
        // nothing, the board ends on it.
        ExploreCase{"WithoutAMergeTheFirstSwipeEnds", {"r1 . b1"}, "R", 3, 2, 0},
        ExploreCase{"AFullCheckerboardCanNeverEnd", {"r1 b1", "b1 r1"}, std::nullopt, 1, 0, 1, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Explorer, StopsAtItsLimitButKeepsTheShortestEndingItFound) {
    const model::Level level = modelLevelOf({"r1 . .", ". . .", ". . r1"});
    // The start leads to 4 more positions; the first of them already to an ending.
    const model::Exploration x = model::explore(level, {6, 0.0});
    EXPECT_FALSE(x.complete());
    EXPECT_NE(x.stopped.reason.find("6 positions"), std::string::npos) << x.stopped.reason;
    ASSERT_TRUE(x.shortestEnding.has_value());
    EXPECT_EQ(swipeString(*x.shortestEnding), "RU");
    EXPECT_EQ(x.deadEnds, 0U) << "unknown, not counted";
}

struct WayCase {
    const char* name;
    Rows rows;
    bool reachedBySwipe;
    std::optional<std::string> swipes;
};

class ShortestEndingTest : public ::testing::TestWithParam<WayCase> {};

TEST_P(ShortestEndingTest, LeadsFromAPositionToTheNearestEnding) {
    const WayCase& c = GetParam();
    const model::Level level = modelLevelOf(c.rows);
    const model::WayToEnd way = model::shortestEndingFrom(
        level.shape(), level.colourCount(), model::arrangementOf(level.shape(), level.start()),
        c.reachedBySwipe);
    EXPECT_EQ(way.swipes ? std::optional(swipeString(*way.swipes)) : std::nullopt, c.swipes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortestEndingTest,
    ::testing::Values(WayCase{"TwoSwipesAway", {"r1 . .", ". . .", ". . r1"}, true, "RU"},
                      WayCase{
                          "ADeadEndHasNoWay", {"r1 b1 r1", ". . .", ". . ."}, true, std::nullopt},
                      WayCase{"AnEndedBoardNeedsNoSwipe", {"r1 . b1"}, true, ""},
                      WayCase{"AStartWithoutAMergeEndsOnAnySwipe", {"r1 . b1"}, false, "R"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
