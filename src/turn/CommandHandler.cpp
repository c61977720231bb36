#include "turn/CommandHandler.h"

#include <algorithm>

void CommandHandler::Awake() {
    GenericSingletonClass::Awake();
    commandsToExecute.clear();
    tweens.clear();
}

void CommandHandler::ExecuteCommand(std::unique_ptr<Command> command) {
    if (command) commandsToExecute.push_back(std::move(command));
}

void CommandHandler::AddTween(const platform::Sequence& sequence) {
    tweens.push_back(sequence);
}

void CommandHandler::onUpdate(float) {
    if (HasActiveTween()) return;
    // Drain the queue, including commands queued while it drains.
    while (!commandsToExecute.empty()) {
        std::unique_ptr<Command> command = std::move(commandsToExecute.front());
        commandsToExecute.pop_front();
        command->Execute();
        OnCommandExecuted.raise(*command);
    }
}

bool CommandHandler::HasActiveTween() {
    const std::size_t n = tweens.size();
    std::vector<platform::Sequence> finished;
    for (std::size_t i = 0; i < n; ++i) {
        if (tweens[i].isPlaying()) return true;
        finished.push_back(tweens[i]);
    }
    // Nothing plays: the finished ones go, each removal taking the first equal entry.
    for (const auto& sequence : finished) {
        const auto found = std::find(tweens.begin(), tweens.end(), sequence);
        if (found != tweens.end()) tweens.erase(found);
    }
    return false;
}
