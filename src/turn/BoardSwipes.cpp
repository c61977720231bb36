#include "turn/BoardSwipes.h"

#include <memory>

#include "turn/CommandHandler.h"
#include "turn/MoveBuildingsCommand.h"

BoardSwipes& BoardSwipes::Start(Grid& grid) {
    platform::SceneObject& board = grid.object();
    BoardSwipes* swipes = board.getComponent<BoardSwipes>();
    if (!swipes) {
        auto& gesture = board.addComponent<Components::SwipeGesture>();
        gesture._treshold = kSwipeThreshold;
        gesture.Initialize();
        swipes = &board.addComponent<BoardSwipes>();
        swipes->grid_ = &grid;
        swipes->gesture_ = &gesture;
    }
    if (!swipes->started_) swipes->gesture_->OnSwipe.add(swipes, &BoardSwipes::MoveBuildings);
    swipes->started_ = true;
    return *swipes;
}

void BoardSwipes::Stop() {
    if (started_) gesture_->OnSwipe.remove(this, &BoardSwipes::MoveBuildings);
    started_ = false;
}

void BoardSwipes::MoveBuildings(platform::Vec2 direction) {
    using MoveDirection = MoveBuildingsCommand::MoveDirection;
    Grid* grid = grid_.get();
    // A board whose ending has begun takes no more swipes.
    if (!grid || !grid->TakesMoves()) return;
    MoveDirection moveDirection;
    if (direction.x > 0) {
        moveDirection = MoveDirection::RIGHT;
    } else if (direction.x < 0) {
        moveDirection = MoveDirection::LEFT;
    } else if (direction.y > 0) {
        moveDirection = MoveDirection::UP;
    } else if (direction.y < 0) {
        moveDirection = MoveDirection::DOWN;
    } else {
        return;  // zero, or not a number
    }
    CommandHandler::Instance().ExecuteCommand(
        std::make_unique<MoveBuildingsCommand>(moveDirection, grid));
}
