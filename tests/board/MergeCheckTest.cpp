/*
 * Plays swipes on small boards and checks when the ending starts, what it places and what it
 * blocks. Every finished plain move runs the check; if no two free buildings share a colour, the
 * ending picks empty walkable cells for decorations. With decorations to place, the end is raised
 * once per decoration when it has grown, otherwise at once. The tests advance the world by exact
 * times, so they depend on the movement time and the frame length used by the harness.
 */
#include <gtest/gtest.h>

#include "board/GridUnitNormal.h"
#include "support/BoardHarness.h"

namespace {
using testing_support::BoardHarness;
using testing_support::BoardOptions;
using testing_support::kFrame;

constexpr float kMove = 0.5f;  // the fallback movement time

TEST(MergeCheck, TheEndingRunsWhenTheFirstPlainMoveAfterTheLastMergeFinishes) {
    BoardHarness h({"r1 b1 g1 . ."});  // no decorations: the end is raised at once, per pick
    h.move(Direction::Left);
    // Stops two frames before the moves finish; the next three frames carry the clock one frame
    // past that moment.
    h.world.runFor(kMove - 2 * kFrame);
    EXPECT_EQ(h.endRaises(), 0);
    h.world.runFor(3 * kFrame);
    // Three plain moves each run the check; each run makes one pick per empty cell (two).
    EXPECT_EQ(h.endRaises(), 6);
}

TEST(MergeCheck, TwoFreeBuildingsOfOneColourKeepTheBoardPlayingEvenApart) {
    // The obstacle keeps the two red buildings apart and this swipe moves nothing, yet their
    // shared colour alone is enough to hold the ending back.
    BoardHarness h({"r1 # b1 r1"}, BoardOptions{});
    h.move(Direction::Left);
    h.settle();
    EXPECT_EQ(h.endRaises(), 0);
}

TEST(MergeCheck, DecorationsGrowOnEmptyWalkableCellsAndEachRaisesTheEndWhenGrown) {
    BoardOptions options;
    options.endingObjects = {"tree", "bush"};
    BoardHarness h({"r1 . . . . ."}, options);
    h.move(Direction::Left);
    // One frame past the end of the move, so the picks are made but the decorations have only
    // begun to grow.
    h.world.runFor(kMove + kFrame);
    EXPECT_EQ(h.countObjects("Decoration"), 5) << "one pick per empty cell";
    EXPECT_EQ(h.endRaises(), 0);
    // The clock now stands two frames short of two seconds after the move; the three frames that
    // follow pass that point by one.
    h.world.runFor(2.0f - 3 * kFrame);
    EXPECT_EQ(h.endRaises(), 0)
        << "raised as each decoration finishes growing, 2 s after the picks";
    h.world.runFor(3 * kFrame);
    EXPECT_EQ(h.endRaises(), 5);
    // Every decoration stands on a walkable cell that no building occupies.
    for (const auto& row : h.grid->GridUnits()) {
        for (const auto& cell : row) {
            for (const auto& child : cell->object().children()) {
                // Matches the start of the name, so anything after "Decoration" is accepted.
                if (child->name().rfind("Decoration", 0) != 0) continue;
                EXPECT_EQ(cell->type(), Scripts::Types::GridType::Normal);
                // The only building rests in the first cell, which is therefore the one walkable
                // cell that must stay bare.
                EXPECT_NE(cell->index, (GridIndex{0, 0}));
            }
        }
    }
}

TEST(MergeCheck, ObstacleCellsAreNeitherCollectedNorSwitchedOff) {
    BoardOptions options;
    options.endingObjects = {"tree"};
    BoardHarness h({"# r1 # ."}, options);
    h.move(Direction::Right);
    h.settle();
    EXPECT_EQ(h.countObjects("Decoration"), 1) << "the one empty walkable cell";
    for (const auto& row : h.grid->GridUnits()) {
        for (const auto& cell : row) {
            const auto* collider = cell->object().getComponent<platform::BoxCollider>();
            const bool obstacle = cell->type() == Scripts::Types::GridType::Obstacle;
            // After the ending the colliders are off on walkable cells, the occupied one included,
            // and remain on for obstacles.
            EXPECT_EQ(collider->enabled(), obstacle) << "cell " << cell->index;
            if (obstacle) {
                EXPECT_EQ(cell->object().childCount(), 2U) << "tile and rock only";
            }
        }
    }
}

TEST(MergeCheck, EveryPlainMoveOfTheLastSwipeRunsTheEndingAgain) {
    BoardOptions options;
    options.endingObjects = {"tree"};
    // None of the three buildings can go further left, but each still makes a move in place and so
    // runs the check.
    BoardHarness h({"r1 b1 g1 ."}, options);
    h.move(Direction::Left);
    h.settle();
    // There is only one empty cell, so the later runs pick it again and it ends up holding all
    // three decorations.
    EXPECT_EQ(h.countObjects("Decoration"), 3) << "three runs of one pick each";
    EXPECT_EQ(h.endRaises(), 3);
}

TEST(MergeCheck, AFullBoardWithNoMergeLeftStillEnds) {
    BoardHarness h({"r1 b1"});
    h.move(Direction::Left);
    h.settle();
    // With no empty cell there is nothing to pick, and each of the two runs raises the end by
    // itself.
    EXPECT_EQ(h.endRaises(), 2) << "once per run, at once";
}

TEST(MergeCheck, ANegativeEndingCountPlacesNothingAndRaisesNothing) {
    BoardOptions options;
    options.endingObjects = {"tree"};
    BoardHarness h({"r1 . ."}, options);
    // Has to be set before the swipe, since the count is read when the ending runs.
    h.grid->endingObjectsCount = -1;
    h.move(Direction::Left);
    h.settle();
    EXPECT_EQ(h.countObjects("Decoration"), 0);
    EXPECT_EQ(h.endRaises(), 0);
}

// The level finishes only when the decorations have grown, two seconds after the ending
// began; the board must not move in between, whenever the swipe came.
TEST(MergeCheck, OnceTheEndingBeginsTheBoardTakesNoMoreSwipes) {
    struct Case {
        const char* name;
        std::string row;
        float secondSwipeAt;  // seconds after the first swipe, RIGHT; the second is LEFT
        std::string after;
    };
    // The first swipe turns "r1 . b1 ." into ". . r1 b1", and a second one that got through would
    // give "r1 b1 . .". The last case has two red buildings, so it has not ended and the swipe
    // must still work; without it, a board that ignored every second swipe would pass.
    const std::vector<Case> cases{
        {"a swipe queued during the last move is dropped", "r1 . b1 .", 0.25f, ". . r1 b1"},
        {"a swipe just after the ending began is ignored", "r1 . b1 .", kMove + 3 * kFrame,
         ". . r1 b1"},
        {"a swipe while the decorations grow is ignored", "r1 . b1 .", 1.5f, ". . r1 b1"},
        {"a board that has not ended takes it", "r1 . b1 . r1", 1.5f, "r1 b1 r1 . ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardOptions options;
        options.endingObjects = {"tree"};
        BoardHarness h({c.row}, options);
        h.stroke({100, 100}, {300, 100});
        h.world.runFor(c.secondSwipeAt);
        h.stroke({300, 100}, {100, 100});
        // Long enough for a wrongly accepted swipe to show and for the decorations to finish
        // growing.
        h.world.runFor(3.0f);
        h.settle();
        EXPECT_EQ(h.board(), std::vector<std::string>{c.after});
    }
}

}  // namespace
