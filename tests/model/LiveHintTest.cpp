/*
 * Asks for hints on live game boards and checks the kind of answer, the direction and the count of
 * swipes left. Boards are built from text rows, swiped where the case needs it, and handed to
 * hintForLiveBoard as a grid. Nothing waits for a swipe to finish playing, so the hint has to
 * follow the board's state and not its picture.
 */
#include <gtest/gtest.h>

#include "model/LiveHint.h"
#include "support/BoardHarness.h"

namespace {

using model::Direction;
using model::LiveHint;
using testing_support::BoardHarness;

TEST(LiveHint, ReadsTheGameBoardAsItStandsNow) {
    // Right then up ends it; up or down first locks the blue between the reds.
    BoardHarness game({"r1 . . .", ". . . .", ". b1 . r1"});
    LiveHint hint = model::hintForLiveBoard(*game.grid);
    EXPECT_EQ(hint.kind, LiveHint::Kind::Swipe);
    EXPECT_EQ(hint.direction, Direction::Right);
    EXPECT_EQ(hint.swipesToEnd, 2);

    game.move(MoveBuildingsCommand::MoveDirection::RIGHT);
    hint = model::hintForLiveBoard(*game.grid);
    EXPECT_EQ(hint.direction, Direction::Up) << "the move counts at once, while it still plays";
    EXPECT_EQ(hint.swipesToEnd, 1);
}

TEST(LiveHint, SaysWhenNoSwipeHelpsOrTheBoardIsTooLargeToSearch) {
    BoardHarness locked({"r1 . . .", ". . . .", ". b1 . r1"});
    // The top row becomes red, blue, gap, red, and no later swipe takes the blue out from between.
    locked.move(MoveBuildingsCommand::MoveDirection::UP);
    EXPECT_EQ(model::hintForLiveBoard(*locked.grid).kind, LiveHint::Kind::NoEnding);

    BoardHarness wide(
        {"r1 . b1 . g1 . r1 .", ". . . . . . . .", "g1 . r1 . b1 . b1 y1", ". y1 . . . . g1 ."});
    // Twenty positions are too few here, and running out must not be reported as NoEnding.
    EXPECT_EQ(model::hintForLiveBoard(*wide.grid, {20, 0.0}).kind, LiveHint::Kind::TooFar);
}

}  // namespace
