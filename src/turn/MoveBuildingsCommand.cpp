/*
 * Runs one queued swipe on its board, looking the actor up only at execution, since the board may
 * have gone or ended while the command waited in the queue.
 */
#include "turn/MoveBuildingsCommand.h"

#include "board/Grid.h"

void MoveBuildingsCommand::Execute() {
    Grid* grid = platform::handle_cast<Grid>(actor).get();
    if (!grid || !grid->TakesMoves()) return;
    switch (moveDirection) {
        case Direction::Up:
            grid->MoveBuildingsToUp();
            break;
        case Direction::Down:
            grid->MoveBuildingsToDown();
            break;
        case Direction::Right:
            grid->MoveBuildingsToRight();
            break;
        case Direction::Left:
            grid->MoveBuildingsToLeft();
            break;
        default:
            break;  // not a direction
    }
}
