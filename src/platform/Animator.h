#pragma once

// An animator: state machines, one per layer, whose states and transitions are content (an
// AnimatorController asset) and whose transitions fire on named triggers.
//
// - Triggers are named in content and addressed in code by identifier:
//   Animator::StringToHash(name), a stable 32-bit hash (FNV-1a of the name's bytes), so an
//   identifier can be computed once, even at compile time.
// - setTrigger(id) is taken at once: every layer with a transition on that trigger out of
//   its current state (or "any" state) changes state before setTrigger returns, and the
//   trigger is used up. When no layer has one (or the animator is not active and enabled),
//   the trigger stays set; the animator's per-frame step lets each layer take its first
//   transition, in list order, whose trigger is set, and uses up the triggers taken, until
//   resetTrigger clears them. At most one transition is taken per layer, per call and per
//   frame.
// - onStateChanged(previous, current) is raised on every change of the base layer's state,
//   with the two state names; a transition to the state already current restarts its time
//   and raises nothing.
// - Without a controller the animator has its base layer only, in no state. Until it has
//   read a controller (on a template, or just after one was assigned) it answers with the
//   states the layers will start in.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/AnimatorStateInfo.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Template.h"

namespace platform {

class Animator : public Component {
public:
    AssetRef<AnimatorController> controller;

    static constexpr std::int32_t StringToHash(std::string_view name) {
        return animatorNameHash(name);
    }

    void setTrigger(std::int32_t id) { set(id, {}); }
    void setTrigger(std::string_view name) { set(StringToHash(name), name); }
    void resetTrigger(std::int32_t id);
    void resetTrigger(std::string_view name) { resetTrigger(StringToHash(name)); }
    bool isTriggerSet(std::int32_t id) const;

    // At least 1: the base layer is there even without a controller.
    std::size_t layerCount() const;
    // Throws std::out_of_range for a layer the animator does not have.
    AnimatorStateInfo currentStateInfo(std::size_t layer) const;

    // The name of the layer's current state; empty without a controller or states.
    const std::string& currentStateName(std::size_t layer = 0) const;
    // Seconds of scaled time spent in the layer's current state.
    float currentStateTime(std::size_t layer = 0) const;

    // The controller's clips and parameters (see AnimatorController); empty without one.
    std::vector<AnimationClipInfo> animationClips() const;
    std::vector<AnimatorParameter> parameters() const;

    // Raised with the previous and the new state's names of the base layer.
    Event<const std::string&, const std::string&> onStateChanged;

    // While a set trigger opens a transition that the next per-frame step would take, or a
    // newly assigned controller waits to be read. A trigger that no transition out of the
    // current states takes keeps no frames coming.
    bool needsFrames() const override;

protected:
    void onCreate() override;
    void onUpdate(float deltaTime) override;

private:
    // A transition with its names resolved against its layer.
    struct Route {
        std::optional<std::size_t> from;  // none: from any state
        std::int32_t trigger;
        std::size_t to;
    };
    struct Layer {
        std::vector<Route> routes;
        std::optional<std::size_t> state;
        float time = 0.0f;
    };
    // Where a layer stands: read from the bound machine, or its start when not bound yet.
    struct Position {
        const AnimatorController* source = nullptr;
        std::optional<std::size_t> state;
        float time = 0.0f;
    };

    bool bound() const { return bindDone_ && bound_ == controller; }
    Position position(std::size_t layer) const;
    // Reads the controller anew when it has been replaced, entering its default states.
    void bindIfChanged();
    // Takes the first route out of the layer's state whose trigger passes `accept`.
    template <class Accept>
    bool takeRoute(std::size_t layer, Accept accept);
    void enter(std::size_t layer, std::size_t state);
    // `name` is only for messages; empty when the caller gave an identifier.
    void set(std::int32_t id, std::string_view name);
    void warnUnknownTrigger(std::int32_t id, std::string_view name);

    AssetRef<AnimatorController> bound_;
    bool bindDone_ = false;
    std::vector<Layer> layers_;
    std::vector<std::int32_t> setTriggers_;
    std::vector<std::int32_t> warnedTriggers_;
};

}  // namespace platform
