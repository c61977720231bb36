/*
 * Gives each layer of a controller the same form and derives lists and checks from it. layer()
 * wraps the top-level fields as layer 0 and the entries of `layers` as 1 and up, so the other
 * methods can loop over all layers without a special case for the base one. Names are resolved by
 * linear search in which the first match wins, and the duplicate checks in problems() rest on
 * that. Nothing here changes the controller, and problems() collects messages instead of stopping
 * at the first.
 */
#include "platform/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Appends to `out`, each message led by `prefix`, which is empty for the base layer. One state can
// yield several messages.
void collectLayerProblems(const AnimatorLayerView& layer, const std::string& prefix,
                          std::vector<std::string>& out) {
    if (layer.states.empty()) out.push_back(prefix + "it has no states");
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        const std::string& name = layer.states[i].name;
        if (name.empty()) out.push_back(prefix + "state " + std::to_string(i) + " has no name");
        if (name == AnimatorController::kAnyState)
            out.push_back(prefix + "a state cannot be named \"any\"");
        // findState gives the first match, so a later namesake gets a smaller index than its own.
        // With states A, B, A the check at i = 2 finds 0 and reports the repeat; the first A
        // passes.
        if (layer.findState(name) != i)
            out.push_back(prefix + "two states are named " + inQuotes(name));
        if (layer.states[i].length < 0.0f)
            out.push_back(prefix + "the state " + inQuotes(name) + " has a negative length");
    }
    // An empty default is valid, since it means the first state, so only a given name is looked
    // up.
    if (!layer.defaultState.empty() && !layer.findState(layer.defaultState)) {
        out.push_back(prefix + "the default state " + inQuotes(layer.defaultState) +
                      " is not one of its states");
    }
    for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
        const AnimatorTransition& t = layer.transitions[i];
        const std::string which = prefix + "transition " + std::to_string(i);
        if (t.trigger.empty()) out.push_back(which + " has no trigger");
        if (t.from != AnimatorController::kAnyState && !layer.findState(t.from)) {
            out.push_back(which + " leaves the unknown state " + inQuotes(t.from));
        }
        if (!layer.findState(t.to))
            out.push_back(which + " goes to the unknown state " + inQuotes(t.to));
    }
}

// The pointer leads into `list` and is valid only until that list changes. Null means no such
// name.
const AnimatorParameter* findParameter(const std::vector<AnimatorParameter>& list,
                                       std::string_view name) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [name](const AnimatorParameter& p) { return p.name == name; });
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

std::optional<std::size_t> AnimatorLayerView::findState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return i;
    }
    return std::nullopt;
}

// Empty in two cases: the layer has no states, or its default names an unknown one. The second
// does not fall back on the first state.
std::optional<std::size_t> AnimatorLayerView::defaultStateIndex() const {
    if (states.empty()) return std::nullopt;
    if (defaultState.empty()) return 0;
    return findState(defaultState);
}

// The view refers to the controller's own strings and vectors and copies nothing, so it must not
// outlive them or a change to them.
AnimatorLayerView AnimatorController::layer(std::size_t index) const {
    if (index == 0) return {kBaseLayerName, defaultState, states, transitions};
    // Layer 1 is layers[0], so an index equal to layers.size() is still valid: with two added
    // layers, 0 to 2 exist and 3 throws.
    if (index > layers.size()) {
        throw std::out_of_range("the animator controller " + inQuotes(assetName()) + " has " +
                                std::to_string(layerCount()) + " layers; there is no layer " +
                                std::to_string(index));
    }
    const AnimatorLayer& l = layers[index - 1];
    return {l.name, l.defaultState, l.states, l.transitions};
}

std::optional<std::size_t> AnimatorController::findState(std::string_view name) const {
    return layer(0).findState(name);
}

std::optional<std::size_t> AnimatorController::defaultStateIndex() const {
    return layer(0).defaultStateIndex();
}

// Clips are told apart by name alone, and the first state that plays one sets the length. If
// "idle" appears with 1.5 and later with 2, the list has it once, with 1.5.
std::vector<AnimationClipInfo> AnimatorController::animationClips() const {
    std::vector<AnimationClipInfo> clips;
    for (std::size_t l = 0; l < layerCount(); ++l) {
        for (const AnimatorState& s : layer(l).states) {
            if (s.clip.empty()) continue;
            const bool listed =
                std::any_of(clips.begin(), clips.end(),
                            [&s](const AnimationClipInfo& c) { return c.name == s.clip; });
            if (!listed) clips.push_back({s.clip, s.length});
        }
    }
    return clips;
}

std::vector<AnimatorParameter> AnimatorController::allParameters() const {
    std::vector<AnimatorParameter> all = parameters;
    for (std::size_t l = 0; l < layerCount(); ++l) {
        for (const AnimatorTransition& t : layer(l).transitions) {
            // Searches the growing list, not just the declared parameters, so a trigger used by
            // several transitions is added once. One declared with another kind keeps that kind.
            if (t.trigger.empty() || findParameter(all, t.trigger)) continue;
            all.push_back({t.trigger, AnimatorParameterKind::Trigger});
        }
    }
    return all;
}

std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    collectLayerProblems(layer(0), "", out);
    for (std::size_t l = 1; l < layerCount(); ++l) {
        const AnimatorLayerView view = layer(l);
        const std::string prefix =
            "layer " + std::to_string(l) + " (" + inQuotes(view.name) + "): ";
        if (view.name.empty()) out.push_back("layer " + std::to_string(l) + " has no name");
        // Starts at layer 0, so an added layer named "Base Layer" is reported too. A third layer
        // of the same name gives two messages, one for each earlier one.
        for (std::size_t earlier = 0; earlier < l; ++earlier) {
            if (layer(earlier).name == view.name && !view.name.empty())
                out.push_back("two layers are named " + inQuotes(view.name));
        }
        collectLayerProblems(view, prefix, out);
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorParameter& p = parameters[i];
        if (p.name.empty()) out.push_back("parameter " + std::to_string(i) + " has no name");
        // Compares addresses, not values: the search returns the first parameter of that name, so
        // a later namesake finds a different object than itself.
        if (findParameter(parameters, p.name) != &p)
            out.push_back("two parameters are named " + inQuotes(p.name));
    }
    for (std::size_t l = 0; l < layerCount(); ++l) {
        for (const AnimatorTransition& t : layer(l).transitions) {
            const AnimatorParameter* p = findParameter(parameters, t.trigger);
            // A null result is no problem, because a trigger needs no declaration. A wrong kind is
            // reported once for each transition that uses it.
            if (p && p->kind != AnimatorParameterKind::Trigger) {
                out.push_back("the trigger " + inQuotes(t.trigger) +
                              " is declared as a parameter of another kind");
            }
        }
    }
    // This list holds the first length given for each clip, and every state is measured against
    // it. Lengths 1.5, 2 and 2 for one clip give two messages.
    const std::vector<AnimationClipInfo> clips = animationClips();
    for (std::size_t l = 0; l < layerCount(); ++l) {
        for (const AnimatorState& s : layer(l).states) {
            const auto clip =
                std::find_if(clips.begin(), clips.end(),
                             [&s](const AnimationClipInfo& c) { return c.name == s.clip; });
            // A state without a clip finds no entry, since animationClips leaves empty names out,
            // and so its length is not compared.
            if (clip != clips.end() && clip->length != s.length) {
                out.push_back("the clip " + inQuotes(s.clip) + " is given two lengths");
            }
        }
    }
    return out;
}

}  // namespace platform
