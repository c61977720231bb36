/*
 * Holds back queued commands while a registered sequence plays, then runs them in the order they
 * were queued. Commands and the tweens they register meet here: a move run in one frame can delay
 * the commands of later frames.
 */
#include "turn/CommandHandler.h"

void CommandHandler::Awake() {
    GenericSingletonClass::Awake();
    commandsToExecute.clear();
    tweens.clear();
}

void CommandHandler::ExecuteCommand(std::unique_ptr<Command> command) {
    // A null command is dropped here, so the drain can dereference whatever it takes out.
    if (command) commandsToExecute.push_back(std::move(command));
}

void CommandHandler::AddTween(const platform::Sequence& sequence) {
    tweens.push_back(sequence);
}

void CommandHandler::onUpdate(float) {
    // Asked once per frame, before the drain: when two commands wait together, the second runs in
    // the same frame even if the first registers a sequence.
    if (HasActiveTween()) return;
    // Drain the queue, including commands queued while it drains.
    while (!commandsToExecute.empty()) {
        // Moved out and popped before it runs, so a command that queues another leaves the deque
        // consistent and is no longer counted as waiting.
        std::unique_ptr<Command> command = std::move(commandsToExecute.front());
        commandsToExecute.pop_front();
        OnCommandExecuting.raise(*command);
        command->Execute();
        OnCommandExecuted.raise(*command);
    }
}

void CommandHandler::KillTweens() {
    for (platform::Sequence sequence : tweens)
        sequence.kill();
    tweens.clear();
}

bool CommandHandler::busy() const {
    if (!commandsToExecute.empty()) return true;
    // Unlike HasActiveTween, this leaves finished sequences in the list, so asking changes
    // nothing.
    for (const auto& sequence : tweens) {
        if (sequence.isPlaying()) return true;
    }
    return false;
}

bool CommandHandler::HasActiveTween() {
    for (const auto& sequence : tweens) {
        if (sequence.isPlaying()) return true;
    }
    // Nothing plays: every registered sequence has finished and goes, duplicates too.
    tweens.clear();
    return false;
}
