#include "platform/Animator.h"

#include <algorithm>

#include "platform/AnimatorController.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace platform {

namespace {
const std::string kNoState;
}  // namespace

void Animator::onCreate() {
    bindIfChanged();
}

void Animator::bindIfChanged() {
    if (bindDone_ && bound_ == controller) return;
    bindDone_ = true;
    bound_ = controller;
    routes_.clear();
    layers_.assign(1, Layer{});
    if (!bound_) return;
    const AnimatorController& c = *bound_;
    for (const std::string& problem : c.problems()) {
        Log::error("The animator controller \"" + c.assetName() + "\" of \"" + object().name() +
                   "\": " + problem);
    }
    for (const AnimatorTransition& t : c.transitions) {
        const std::optional<std::size_t> to = c.findState(t.to);
        const std::optional<std::size_t> from = c.findState(t.from);
        const bool fromAny = t.from == AnimatorController::kAnyState;
        // A route that names an unknown state was reported above and never fires.
        if (!to || (!from && !fromAny) || t.trigger.empty()) continue;
        routes_.push_back({fromAny ? std::nullopt : from, StringToHash(t.trigger), *to});
    }
    layers_[0].state = c.defaultStateIndex();
}

template <class Accept>
bool Animator::takeRoute(Layer& layer, Accept accept) {
    if (!layer.state) return false;
    for (const Route& route : routes_) {
        if (route.from && route.from != layer.state) continue;
        if (!accept(route.trigger)) continue;
        std::erase(setTriggers_, route.trigger);
        enter(layer, route.to);
        return true;
    }
    return false;
}

void Animator::enter(Layer& layer, std::size_t state) {
    const std::size_t previous = *layer.state;
    layer.state = state;
    layer.time = 0.0f;
    if (previous == state) return;
    // Names are copied: a listener may replace the controller.
    const std::string from = bound_->states[previous].name;
    const std::string to = bound_->states[state].name;
    onStateChanged.raise(from, to);
}

void Animator::set(std::int32_t id, std::string_view name) {
    bindIfChanged();
    if (!isTriggerSet(id)) setTriggers_.push_back(id);
    const bool known = std::any_of(routes_.begin(), routes_.end(),
                                   [id](const Route& r) { return r.trigger == id; });
    if (!known) {
        warnUnknownTrigger(id, name);
        return;
    }
    if (!isActiveAndEnabled()) return;
    takeRoute(layers_[0], [id](std::int32_t trigger) { return trigger == id; });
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
        if (layer.state) layer.time += deltaTime;
    }
    if (setTriggers_.empty()) return;
    takeRoute(layers_[0], [this](std::int32_t trigger) { return isTriggerSet(trigger); });
}

const std::string& Animator::currentStateName() const {
    if (!bindDone_ || bound_ != controller) {
        // Not bound yet (a template, or a controller just assigned): where it will start.
        if (!controller) return kNoState;
        const std::optional<std::size_t> start = controller->defaultStateIndex();
        return start ? controller->states[*start].name : kNoState;
    }
    if (!bound_ || layers_.empty() || !layers_[0].state) return kNoState;
    return bound_->states[*layers_[0].state].name;
}

float Animator::currentStateTime() const {
    if (!bindDone_ || bound_ != controller || layers_.empty()) return 0.0f;
    return layers_[0].time;
}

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
