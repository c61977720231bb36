#pragma once

// The command queue. Swipes become commands that wait here; the queue runs every waiting
// command on the first frame on which none of the tween sequences registered by earlier
// moves is still playing, so a swipe made during an animation waits for it.

#include <deque>
#include <memory>
#include <vector>

#include "platform/Event.h"
#include "platform/tween/Tween.h"
#include "turn/Command.h"
#include "util/GenericSingletonClass.h"

class CommandHandler : public GenericSingletonClass<CommandHandler> {
public:
    // Queues a command; it runs on a later per-frame step.
    void ExecuteCommand(std::unique_ptr<Command> command);
    // Registers a sequence that the next commands wait for. Duplicates are allowed.
    void AddTween(const platform::Sequence& sequence);

    void Awake() override;

    // Raised just before each command runs, and after it has run; tools trace moves
    // through them, and the board's history takes its snapshot before a move.
    platform::Event<const Command&> OnCommandExecuting;
    platform::Event<const Command&> OnCommandExecuted;
    // Stops every registered sequence at once, without its completion steps: an undo takes
    // back a move that has only begun to play.
    void KillTweens();

    std::size_t waitingCommands() const { return commandsToExecute.size(); }
    // Whether a command queued now would wait: one waits already, or a registered sequence
    // still plays. A host waits for this to clear before the next swipe.
    bool busy() const;
    // While commands wait: they run on a later frame without further input.
    bool needsFrames() const override { return !commandsToExecute.empty(); }
    const std::vector<platform::Sequence>& registeredTweens() const { return tweens; }

protected:
    void onUpdate(float deltaTime) override;

private:
    bool HasActiveTween();

    std::deque<std::unique_ptr<Command>> commandsToExecute;
    std::vector<platform::Sequence> tweens;
};
