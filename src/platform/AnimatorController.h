#pragma once

// The content of an animator: its layers of states and the transitions between them, and
// its parameters, shared by every Animator that plays it.
//
//   {"type": "AnimatorController", "defaultState": "Start",
//    "states": [{"name": "Start"}, {"name": "Game", "clip": "idle", "length": 1.5}],
//    "transitions": [{"from": "any", "trigger": "InGame", "to": "Game"}],
//    "layers": [{"name": "Arms", "states": [{"name": "Wave", "clip": "wave", "length": 2}]}],
//    "parameters": [{"name": "InGame"}, {"name": "Speed", "kind": "Float"}]}
//
// The top-level states, transitions and default state are the base layer (layer 0, named
// "Base Layer"); `layers` adds layers 1, 2, ... with machines of their own. A transition
// leaves its `from` state (or any state, for "any") when its trigger is set. When several
// could fire, the first in the list wins. An empty `defaultState` means the first state.
//
// Parameters are declared with a kind (Trigger when left out). A trigger that transitions
// use needs no declaration: allParameters() lists it after the declared ones.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/RecordCodec.h"
#include "platform/Template.h"

namespace platform {

// A clip lasts at most an hour; a longer length is a content error.
inline constexpr double kMaxClipSeconds = 3600.0;

struct AnimatorState {
    std::string name;
    // The clip the state plays and its length in seconds, from 0 to kMaxClipSeconds.
    std::string clip;
    float length = 0.0f;
};

struct AnimatorTransition {
    std::string from{"any"};
    std::string trigger;
    std::string to;
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

enum class AnimatorParameterKind { Trigger = 0, Bool = 1, Float = 2, Int = 3 };

template <>
struct EnumNames<AnimatorParameterKind> {
    static constexpr const char* names[] = {"Trigger", "Bool", "Float", "Int"};
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
    friend bool operator==(const AnimatorParameter&, const AnimatorParameter&) = default;
};

// A clip that the controller's states play.
struct AnimationClipInfo {
    std::string name;
    float length = 0.0f;
    friend bool operator==(const AnimationClipInfo&, const AnimationClipInfo&) = default;
};

// One layer's machine as the animator reads it, whichever layer it is.
struct AnimatorLayerView {
    std::string_view name;
    std::string_view defaultState;
    std::span<const AnimatorState> states;
    std::span<const AnimatorTransition> transitions;

    std::optional<std::size_t> findState(std::string_view stateName) const;
    // The state an animator starts in, or none when there are no states.
    std::optional<std::size_t> defaultStateIndex() const;
};

class AnimatorController : public Asset {
public:
    // The `from` of a transition that may leave any state.
    static constexpr std::string_view kAnyState = "any";
    static constexpr std::string_view kBaseLayerName = "Base Layer";

    // The base layer.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // Layers 1, 2, ...
    std::vector<AnimatorLayer> layers;
    std::vector<AnimatorParameter> parameters;

    std::size_t layerCount() const { return 1 + layers.size(); }
    // Throws std::out_of_range for a layer the controller does not have.
    AnimatorLayerView layer(std::size_t index) const;

    // In the base layer.
    std::optional<std::size_t> findState(std::string_view name) const;
    std::optional<std::size_t> defaultStateIndex() const;

    // The clips the states play, each once, layer by layer and state by state in order.
    std::vector<AnimationClipInfo> animationClips() const;
    // The declared parameters in order, then every trigger a transition uses without a
    // declaration, in the order the layers' transitions first name it.
    std::vector<AnimatorParameter> allParameters() const;

    // What is wrong with this content, one sentence each; empty when it is sound.
    std::vector<std::string> problems() const;
};

template <>
struct FieldCodec<AnimatorState> : RecordCodec<AnimatorState> {
    static constexpr auto members = std::make_tuple(
        requiredMember("name", &AnimatorState::name), optionalMember("clip", &AnimatorState::clip),
        optionalMember("length", &AnimatorState::length).within(0.0, kMaxClipSeconds));
};

template <>
struct FieldCodec<AnimatorTransition> : RecordCodec<AnimatorTransition> {
    static constexpr auto members =
        std::make_tuple(optionalMember("from", &AnimatorTransition::from),
                        requiredMember("trigger", &AnimatorTransition::trigger),
                        requiredMember("to", &AnimatorTransition::to));
};

template <>
struct FieldCodec<AnimatorLayer> : RecordCodec<AnimatorLayer> {
    static constexpr auto members =
        std::make_tuple(requiredMember("name", &AnimatorLayer::name),
                        optionalMember("defaultState", &AnimatorLayer::defaultState),
                        optionalMember("states", &AnimatorLayer::states),
                        optionalMember("transitions", &AnimatorLayer::transitions));
};

template <>
struct FieldCodec<AnimatorParameter> : RecordCodec<AnimatorParameter> {
    static constexpr auto members =
        std::make_tuple(requiredMember("name", &AnimatorParameter::name),
                        optionalMember("kind", &AnimatorParameter::kind));
};

}  // namespace platform
