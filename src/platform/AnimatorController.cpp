#include "platform/AnimatorController.h"

namespace platform {

std::optional<std::size_t> AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> AnimatorController::defaultStateIndex() const {
    if (states.empty()) return std::nullopt;
    if (defaultState.empty()) return 0;
    return findState(defaultState);
}

std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    if (states.empty()) out.push_back("it has no states");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string& name = states[i].name;
        if (name.empty()) out.push_back("state " + std::to_string(i) + " has no name");
        if (name == kAnyState) out.push_back("a state cannot be named \"any\"");
        if (findState(name) != i) out.push_back("two states are named \"" + name + "\"");
        if (states[i].length < 0.0f)
            out.push_back("the state \"" + name + "\" has a negative length");
    }
    if (!defaultState.empty() && !findState(defaultState)) {
        out.push_back("the default state \"" + defaultState + "\" is not one of its states");
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const std::string which = "transition " + std::to_string(i);
        if (t.trigger.empty()) out.push_back(which + " has no trigger");
        if (t.from != kAnyState && !findState(t.from)) {
            out.push_back(which + " leaves the unknown state \"" + t.from + "\"");
        }
        if (!findState(t.to)) out.push_back(which + " goes to the unknown state \"" + t.to + "\"");
    }
    return out;
}

}  // namespace platform
