#pragma once

// Takes a stacking level's board back to where it stood before its last swipe. It waits in
// the move queue like a swipe, so an undo asked for while a move plays runs once the move
// has played out; a command whose level is gone does nothing.

#include "platform/Handle.h"
#include "turn/Command.h"

class TowerStackingLevel;

class UndoCommand : public Command {
public:
    explicit UndoCommand(platform::Handle<TowerStackingLevel> level) : level_(std::move(level)) {}
    void Execute() override;

private:
    platform::Handle<TowerStackingLevel> level_;
};
