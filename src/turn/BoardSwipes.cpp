/*
 * Subscribes a board to its swipe gesture and turns each swipe it hears into a
 * MoveBuildingsCommand on the shared command queue, with the board as the command's actor.
 */
#include "turn/BoardSwipes.h"

#include <memory>

#include "turn/CommandHandler.h"
#include "turn/MoveBuildingsCommand.h"

BoardSwipes& BoardSwipes::Start(Grid& grid) {
    platform::SceneObject& board = grid.object();
    BoardSwipes* swipes = board.getComponent<BoardSwipes>();
    if (!swipes) {
        auto& gesture = board.addComponent<Components::SwipeGesture>();
        gesture.threshold = kSwipeThreshold;
        gesture.Initialize();
        swipes = &board.addComponent<BoardSwipes>();
        swipes->grid_ = &grid;
        swipes->gesture_ = &gesture;
    }
    // Repeated calls to Start must not add a second listener, or one swipe would queue two moves.
    if (!swipes->started_) swipes->gesture_->OnSwipe.add(swipes, &BoardSwipes::QueueMove);
    swipes->started_ = true;
    return *swipes;
}

void BoardSwipes::Stop() {
    if (started_) gesture_->OnSwipe.remove(this, &BoardSwipes::QueueMove);
    started_ = false;
}

void BoardSwipes::QueueMove(Direction direction) {
    Grid* grid = grid_.get();
    // A board whose ending has begun takes no more swipes.
    if (!grid || !grid->TakesMoves()) return;
    // The command asks TakesMoves again when it runs, because the board's ending may begin while
    // it waits.
    CommandHandler::Instance().ExecuteCommand(
        std::make_unique<MoveBuildingsCommand>(direction, grid));
}
