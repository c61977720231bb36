#include "turn/MoveBuildingsCommand.h"

#include "board/Grid.h"

void MoveBuildingsCommand::Execute() {
    Grid* grid = platform::handle_cast<Grid>(actor).get();
    if (!grid || !grid->TakesMoves()) return;
    switch (moveDirection) {
        case MoveDirection::UP:
            grid->MoveBuildingsToUp();
            break;
        case MoveDirection::DOWN:
            grid->MoveBuildingsToDown();
            break;
        case MoveDirection::RIGHT:
            grid->MoveBuildingsToRight();
            break;
        case MoveDirection::LEFT:
            grid->MoveBuildingsToLeft();
            break;
        default:
            break;  // not a direction
    }
}
