#pragma once

// The content of an animator: its states and the transitions between them, shared by
// every Animator that plays it.
//
//   {"type": "AnimatorController", "defaultState": "Start",
//    "states": [{"name": "Start"}, {"name": "Game", "clip": "idle", "length": 1.5}],
//    "transitions": [{"from": "any", "trigger": "InGame", "to": "Game"}]}
//
// A transition leaves its `from` state (or any state, for "any") when its trigger is set.
// When several could fire, the first in the list wins. An empty `defaultState` means the
// first state.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/RecordCodec.h"
#include "platform/Template.h"

namespace platform {

struct AnimatorState {
    std::string name;
    // The clip the state plays and its length in seconds; kept for hosts and later use.
    std::string clip;
    float length = 0.0f;
};

struct AnimatorTransition {
    std::string from{"any"};
    std::string trigger;
    std::string to;
};

class AnimatorController : public Asset {
  public:
    // The `from` of a transition that may leave any state.
    static constexpr std::string_view kAnyState = "any";

    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    std::optional<std::size_t> findState(std::string_view name) const;
    // The state an animator starts in, or none when there are no states.
    std::optional<std::size_t> defaultStateIndex() const;
    // What is wrong with this content, one sentence each; empty when it is sound.
    std::vector<std::string> problems() const;
};

template <>
struct FieldCodec<AnimatorState> : RecordCodec<AnimatorState> {
    static constexpr auto members = std::make_tuple(
        requiredMember("name", &AnimatorState::name), optionalMember("clip", &AnimatorState::clip),
        optionalMember("length", &AnimatorState::length));
};

template <>
struct FieldCodec<AnimatorTransition> : RecordCodec<AnimatorTransition> {
    static constexpr auto members =
        std::make_tuple(optionalMember("from", &AnimatorTransition::from),
                        requiredMember("trigger", &AnimatorTransition::trigger),
                        requiredMember("to", &AnimatorTransition::to));
};

}  // namespace platform
