/*
 * Swipes boards written as rows of text and compares them with the expected rows, once right after
 * the swipe and again when all motion has settled. The first comparison pins down that stacking is
 * decided at once, while the copies added by a double stack arrive later. The remaining tests
 * cover the level arithmetic at its limits, the number of moves made and the height of each floor
 * in a tower. Together they fix the order in which a line is resolved: from the far end, one
 * building after another.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/tween/TweenSystem.h"
#include "rules/Stacking.h"
#include "support/BoardHarness.h"

namespace {
using Rows = std::vector<std::string>;
using testing_support::BoardHarness;

// In a tower the first floor shows the combined level and the rest keep their own. Different
// levels add up, equal ones give twice their sum: r2 onto r3 makes r5+r2, but r2 onto r2 makes
// r8+r2.
struct MoveCase {
    const char* name;
    Rows before;
    Direction direction;
    Rows after;
    // Left empty when nothing is added after the scan; the test then expects the final rows both
    // times.
    Rows atOnce = {};  // right after the scan, when it differs from `after`
};

class MoveResolutionTest : public ::testing::TestWithParam<MoveCase> {};

// A worked case is "r1 r2+b1 r2" swiped right. The last r2 is the anchor; the tower joins it with
// equal levels, giving 8 and the floors r2+b1. Then r1 joins, making 9 and adding its floor. Only
// after settling do two copies of r2 land on top: r9+r2+b1+r1+r2+r2. A single building stacking
// with equal levels adds no copies.
TEST_P(MoveResolutionTest, SettlesEverySegmentFromItsFarEnd) {
    const MoveCase& c = GetParam();
    BoardHarness h(c.before);
    h.move(c.direction);
    // No time has passed in the world yet, so this reads the board as the scan left it.
    EXPECT_EQ(h.board(), c.atOnce.empty() ? c.after : c.atOnce) << "state changes happen at once";
    h.settle();
    EXPECT_EQ(h.board(), c.after);
}

// Board notation: a free building with the floors it carries, bottom first ("r4+r1").
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveResolutionTest,
    ::testing::Values(
        MoveCase{
            "RightStacksTheRunOntoTheAnchor", {"r1 . r1 b1"}, Direction::Right, {". . r4+r1 b1"}},
        MoveCase{"LeftCarriesTheTower", {". . r4+r1 b1"}, Direction::Left, {"r4+r1 b1 . ."}},
        MoveCase{"ThreeOfAColourClimbOntoOneTower",
                 {"r1 r1 r1 ."},
                 Direction::Right,
                 {". . . r5+r1+r1"}},
        MoveCase{"AnObstacleKeepsSameColoursApart", {"r1 # r1 ."}, Direction::Right, {"r1 # . r1"}},
        MoveCase{"OtherColoursBetweenStopTheRun", {"r1 b1 r1"}, Direction::Right, {"r1 b1 r1"}},
        MoveCase{"OnlyTheBuildingNextToItsTwinStacks",
                 {"r1 r1 b1 r1"},
                 Direction::Right,
                 {". r4+r1 b1 r1"}},
        MoveCase{"AnObstacleInTheLastCellEndsTheRowEarlier",
                 {"r1 . . #"},
                 Direction::Right,
                 {". . r1 #"}},
        MoveCase{"UpSendsAColumnToTheFirstRows",
                 {".", ".", "r1", "b1"},
                 Direction::Up,
                 {"r1", "b1", ".", "."}},
        MoveCase{"UpStacksTheLowerOneOntoTheFirst",
                 {".", ".", "r1", "r1"},
                 Direction::Up,
                 {"r4+r1", ".", ".", "."}},
        MoveCase{
            "DownSendsAColumnToTheLastRow", {"b1", "r1", "."}, Direction::Down, {".", "b1", "r1"}},
        MoveCase{"EachLineOnItsOwn",
                 {"r1 . .", ". b1 b1", "g1 # ."},
                 Direction::Left,
                 {"r1 . .", "b4+b1 . .", "g1 # ."}},
        MoveCase{"LevelsAddUp", {"r1 r4"}, Direction::Right, {". r5+r1"}},
        MoveCase{"TheStackingBuildingKeepsItsLevel", {"r4 r1"}, Direction::Right, {". r5+r4"}},
        MoveCase{"UnequalLevels", {"r2 r3"}, Direction::Right, {". r5+r2"}},
        MoveCase{"EqualLevelsDouble", {"r5 r5"}, Direction::Right, {". r20+r5"}},
        MoveCase{"AStackingTowerBringsItsFloors", {"r1+b1 r3"}, Direction::Right, {". r4+r1+b1"}},
        MoveCase{"ADoubleStackAddsCopiesOnTop",
                 {"r2+b1 r2"},
                 Direction::Right,
                 {". r8+r2+b1+r2+r2"},
                 {". r8+r2+b1"}},
        MoveCase{"ALoneDoubleStackAddsNothing", {"r2 r2"}, Direction::Right, {". r8+r2"}},
        // A building stacking onto the same tower after a double stack stays in the tower,
        // below the copies.
        MoveCase{"LaterStackersSurviveADoubleStack",
                 {"r1 r2+b1 r2"},
                 Direction::Right,
                 {". . r9+r2+b1+r1+r2+r2"},
                 {". . r9+r2+b1+r1"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MoveResolution, TowerLevelsSaturateInsteadOfOverflowing) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(rules::combinedLevel(kMax, 1), kMax);
    // The sum alone is already 2 to the 31st, one more than the type can hold, before it is
    // doubled.
    EXPECT_EQ(rules::combinedLevel(1 << 30, 1 << 30), kMax) << "equal levels double";
    // Lands exactly on the maximum, so the limit itself is still a normal result.
    EXPECT_EQ(rules::combinedLevel(kMax - 1, 1), kMax);
    // (3 + 3) * 2 = 12.
    EXPECT_EQ(rules::combinedLevel(3, 3), 12);
}

TEST(MoveResolution, EveryBuildingOfASegmentMovesOnceEvenInPlace) {
    BoardHarness h({"r1 b1 g1"});
    int done = 0;
    struct Counter : platform::Trackable {
        int* count;
        void hear() { ++*count; }
    } counter;
    // The pointer has no initial value, so it must be set before any building can raise its event.
    counter.count = &done;
    for (const auto& b : h.grid->Buildings())
        b->OnMovementDone.add(&counter, &Counter::hear);
    h.move(Direction::Left);
    h.settle();
    // The row is already packed to the left, yet each building reports one finished move. The
    // check for the ending relies on such moves.
    EXPECT_EQ(done, 3);
}

TEST(MoveResolution, ALineWithoutBuildingsMakesNoMotion) {
    BoardHarness h({". . .", "r1 . ."});
    h.move(Direction::Right);
    // Counted before any time passes, while the move is still playing; the empty first row must
    // not add a tween.
    EXPECT_EQ(h.world.tweens().playingCount(), 1U) << "only the building's own move";
}

TEST(MoveResolution, FloorHeightsFollowTheTowerFromTheGroundUp) {
    BoardHarness h({"r1 r2+b1 r2"});
    h.move(Direction::Right);
    h.settle();
    const Building* floor = h.buildingAt({0, 2});
    ASSERT_NE(floor, nullptr);
    float expected = 0.0f;
    int floors = 0;
    // Follows the tower from the ground floor up, each floor 0.8 above the one below, so the sixth
    // stands at 4.0.
    for (; floor; floor = floor->stackedBuilding.get(), expected += 0.8f, ++floors) {
        EXPECT_NEAR(floor->floorHeight, expected, 1e-5) << "floor " << floors;
        EXPECT_NEAR(floor->transform().position().y, expected, 1e-4)
            << "floor " << floors << " stands at its height";
    }
    // Without this count a chain cut short would pass, since the loop checks only the floors it
    // meets.
    EXPECT_EQ(floors, 6);
}

}  // namespace
