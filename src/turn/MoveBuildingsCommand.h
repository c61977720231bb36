#pragma once

// Moves every building of a board one way. The board that queued it is its actor; a
// command whose actor is gone, is not a board, or has ended (Grid::TakesMoves) does nothing.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "turn/Command.h"

class MoveBuildingsCommand : public Command {
public:
    enum class MoveDirection : std::int32_t { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3 };

    MoveBuildingsCommand(MoveDirection moveDirection_, platform::Handle<platform::Component> actor_)
        : moveDirection(moveDirection_), actor(actor_) {}

    void Execute() override;

    MoveDirection moveDirection;
    platform::Handle<platform::Component> actor;
};
