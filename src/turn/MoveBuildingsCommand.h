#pragma once

// Moves every building of a board one way. The board that queued it is its actor; a
// command whose actor is gone, is not a board, or has ended (Grid::TakesMoves) does nothing.

#include "format/Direction.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "turn/Command.h"

class MoveBuildingsCommand : public Command {
public:
    MoveBuildingsCommand(Direction moveDirection_, platform::Handle<platform::Component> actor_)
        : moveDirection(moveDirection_), actor(actor_) {}

    void Execute() override;

    Direction moveDirection;
    platform::Handle<platform::Component> actor;
};
