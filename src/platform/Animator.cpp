/*
 * Runs a controller's state machines. Binding resolves the controller's names into state indices
 * and trigger hashes, and both setting a trigger and the frame step then look for a fitting route
 * with takeRoute, which uses up the trigger and calls enter. The queries go through position,
 * which answers from the bound layers or, before binding, from the assigned controller. A change
 * of the base layer's state runs listeners that may set triggers or swap the controller, so
 * references into the layers must not be used after a transition.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace platform {

namespace {
// currentStateName returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string kNoState;
}  // namespace

void Animator::onCreate() {
    bindIfChanged();
}

// Both marks are set before any work; bindDone_ tells a null controller that has been read from
// one not read yet. Default states are written straight into the layers, not through enter, so
// binding raises no onStateChanged. Triggers already set are kept and can fire in the new machine.
void Animator::bindIfChanged() {
    if (bound()) return;
    bindDone_ = true;
    bound_ = controller;
    layers_.clear();
    if (!bound_) {
        layers_.resize(1);
        return;
    }
    const AnimatorController& c = *bound_;
    for (const std::string& problem : c.problems()) {
        Log::error("The animator controller \"" + c.assetName() + "\" of \"" + object().name() +
                   "\": " + problem);
    }
    layers_.resize(c.layerCount());
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayerView view = c.layer(l);
        for (const AnimatorTransition& t : view.transitions) {
            const std::optional<std::size_t> to = view.findState(t.to);
            const std::optional<std::size_t> from = view.findState(t.from);
            const bool fromAny = t.from == AnimatorController::kAnyState;
            // A route that names an unknown state was reported above and never fires.
            if (!to || (!from && !fromAny) || t.trigger.empty()) continue;
            layers_[l].routes.push_back(
                {fromAny ? std::nullopt : from, StringToHash(t.trigger), *to});
        }
        // Stays empty when the layer has no states or names an unknown default; such a layer takes
        // no route and its time stands still.
        layers_[l].state = view.defaultStateIndex();
    }
}

// `accept` judges the trigger, not setTriggers_, because an earlier layer may already have used it
// up.
template <class Accept>
bool Animator::takeRoute(std::size_t layer, Accept accept) {
    Layer& l = layers_[layer];
    if (!l.state) return false;
    for (const Route& route : l.routes) {
        if (route.from && route.from != l.state) continue;
        if (!accept(route.trigger)) continue;
        const std::size_t to = route.to;
        // Erased before enter, so that a trigger set again by a listener is not lost here.
        std::erase(setTriggers_, route.trigger);
        enter(layer, to);  // may run listeners: nothing of `l` is used after it
        return true;
    }
    return false;
}

// The layer must already have a state, which takeRoute checks: the old index is read without a
// test.
void Animator::enter(std::size_t layer, std::size_t state) {
    Layer& l = layers_[layer];
    const std::size_t previous = *l.state;
    l.state = state;
    l.time = 0.0f;
    // The lookups below use bound_->states, which holds the base layer's states only, so other
    // layers must leave here.
    if (previous == state || layer != 0) return;
    // Names are copied: a listener may replace the controller.
    const std::string from = bound_->states[previous].name;
    const std::string to = bound_->states[state].name;
    onStateChanged.raise(from, to);
}

void Animator::set(std::int32_t id, std::string_view name) {
    bindIfChanged();
    // Recorded before any route is tried, so a trigger that nothing can take now stays set for a
    // later frame or another controller.
    if (!isTriggerSet(id)) setTriggers_.push_back(id);
    const bool known = std::any_of(layers_.begin(), layers_.end(), [id](const Layer& l) {
        return std::any_of(l.routes.begin(), l.routes.end(),
                           [id](const Route& r) { return r.trigger == id; });
    });
    if (!known) {
        warnUnknownTrigger(id, name);
        return;
    }
    if (!isActiveAndEnabled()) return;
    const AssetRef<AnimatorController> machine = bound_;
    // Sized anew each time: a listener may have the animator read another controller.
    for (std::size_t l = 0; l < layers_.size() && bound_ == machine; ++l) {
        // Compares with the id itself: after layer 0 has used the trigger up, layer 1 can still
        // move on it in the same call.
        takeRoute(l, [id](std::int32_t trigger) { return trigger == id; });
    }
}

bool Animator::needsFrames() const {
    if (!bound()) return true;
    return std::any_of(layers_.begin(), layers_.end(), [this](const Layer& l) {
        return l.state && std::any_of(l.routes.begin(), l.routes.end(), [&](const Route& r) {
                   // The same test as in takeRoute; if the two differed, a waiting trigger could
                   // be left without the frame that takes it.
                   return (!r.from || r.from == l.state) && isTriggerSet(r.trigger);
               });
    });
}

void Animator::resetTrigger(std::int32_t id) {
    std::erase(setTriggers_, id);
}

bool Animator::isTriggerSet(std::int32_t id) const {
    return std::find(setTriggers_.begin(), setTriggers_.end(), id) != setTriggers_.end();
}

void Animator::onUpdate(float deltaTime) {
    bindIfChanged();
    for (Layer& layer : layers_) {
        // Time is added before routes are taken, so a state entered in this step starts at 0, not
        // at deltaTime.
        if (layer.state) layer.time += deltaTime;
    }
    if (setTriggers_.empty()) return;
    // Every layer sees the triggers that were waiting when the step began, also those an
    // earlier layer has just used up.
    const std::vector<std::int32_t> waiting = setTriggers_;
    const auto wasWaiting = [&waiting](std::int32_t trigger) {
        return std::find(waiting.begin(), waiting.end(), trigger) != waiting.end();
    };
    const AssetRef<AnimatorController> machine = bound_;
    for (std::size_t l = 0; l < layers_.size() && bound_ == machine; ++l) {
        takeRoute(l, wasWaiting);
    }
}

std::size_t Animator::layerCount() const {
    if (bound()) return layers_.size();
    return controller ? controller->layerCount() : 1;
}

Animator::Position Animator::position(std::size_t layer) const {
    if (layer >= layerCount()) {
        throw std::out_of_range("the animator has " + std::to_string(layerCount()) +
                                " layers; there is no layer " + std::to_string(layer));
    }
    // With a null controller bound, the source is null and the state empty; callers test both
    // before looking up a state.
    if (bound()) return {bound_.get(), layers_[layer].state, layers_[layer].time};
    if (!controller) return {};
    return {controller.get(), controller->layer(layer).defaultStateIndex(), 0.0f};
}

const std::string& Animator::currentStateName(std::size_t layer) const {
    const Position at = position(layer);
    if (!at.source || !at.state) return kNoState;
    // The reference points into the controller's own states, not into the temporary view, so it
    // holds only while that content is unchanged.
    return at.source->layer(layer).states[*at.state].name;
}

float Animator::currentStateTime(std::size_t layer) const {
    return position(layer).time;
}

AnimatorStateInfo Animator::currentStateInfo(std::size_t layer) const {
    const Position at = position(layer);
    AnimatorStateInfo info;
    info.layer = layer;
    if (!at.source || !at.state) return info;
    const AnimatorLayerView view = at.source->layer(layer);
    const AnimatorState& state = view.states[*at.state];
    info.hasState = true;
    info.name = state.name;
    info.nameHash = StringToHash(state.name);
    // For the state "Game" of the base layer this hashes "Base Layer.Game", which keeps states of
    // the same name in two layers apart.
    info.fullPathHash = StringToHash(std::string(view.name) + "." + state.name);
    info.clip = state.clip;
    info.length = state.length;
    info.time = at.time;
    return info;
}

// Reads the assigned controller, not bound_, so a new one counts before it is bound.
std::vector<AnimationClipInfo> Animator::animationClips() const {
    return controller ? controller->animationClips() : std::vector<AnimationClipInfo>{};
}

std::vector<AnimatorParameter> Animator::parameters() const {
    return controller ? controller->allParameters() : std::vector<AnimatorParameter>{};
}

// Warns once per identifier for the animator's whole life: the list is not cleared when the
// controller changes.
void Animator::warnUnknownTrigger(std::int32_t id, std::string_view name) {
    if (std::find(warnedTriggers_.begin(), warnedTriggers_.end(), id) != warnedTriggers_.end())
        return;
    warnedTriggers_.push_back(id);
    const std::string controllerName = bound_ ? bound_->assetName() : std::string("(none)");
    const std::string trigger =
        name.empty() ? "with identifier " + std::to_string(id) : "\"" + std::string(name) + "\"";
    Log::warning("The animator of \"" + object().name() + "\" has no transition on the trigger " +
                 trigger + " (controller \"" + controllerName + "\")");
}

}  // namespace platform
