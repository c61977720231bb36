#pragma once

// An animator: a state machine whose states and transitions are content (an
// AnimatorController asset) and whose transitions fire on named triggers.
//
// - Triggers are named in content and addressed in code by identifier:
//   Animator::StringToHash(name), a stable 32-bit hash (FNV-1a of the name's bytes), so an
//   identifier can be computed once, even at compile time.
// - setTrigger(id) is taken at once: when a transition on that trigger leaves the current
//   state (or "any" state), the animator changes state before setTrigger returns, and the
//   trigger is used up. When none does (or the animator is not active and enabled), the
//   trigger stays set; the animator's per-frame step takes the first transition, in list
//   order, whose trigger is set, until resetTrigger clears it. At most one transition is
//   taken per call and per frame.
// - onStateChanged(previous, current) is raised on every change of state, with the two
//   state names; a transition to the state already current restarts its time and raises
//   nothing.
// - The machine runs per layer. Today a controller has one layer, its base layer; the
//   layer bookkeeping is kept apart so that more layers can join it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Template.h"

namespace platform {

class AnimatorController;

class Animator : public Component {
  public:
    AssetRef<AnimatorController> controller;

    static constexpr std::int32_t StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<std::int32_t>(hash);
    }

    void setTrigger(std::int32_t id) { set(id, {}); }
    void setTrigger(std::string_view name) { set(StringToHash(name), name); }
    void resetTrigger(std::int32_t id);
    void resetTrigger(std::string_view name) { resetTrigger(StringToHash(name)); }
    bool isTriggerSet(std::int32_t id) const;

    // The name of the base layer's current state; empty without a controller or states.
    const std::string& currentStateName() const;
    // Seconds of scaled time spent in the current state.
    float currentStateTime() const;

    // Raised with the previous and the new state's names.
    Event<const std::string&, const std::string&> onStateChanged;

  protected:
    void onCreate() override;
    void onUpdate(float deltaTime) override;

  private:
    // A transition with its names resolved against the controller.
    struct Route {
        std::optional<std::size_t> from;  // none: from any state
        std::int32_t trigger;
        std::size_t to;
    };
    struct Layer {
        std::optional<std::size_t> state;
        float time = 0.0f;
    };

    // Reads the controller anew when it has been replaced, entering its default state.
    void bindIfChanged();
    // Takes the first route out of the layer's state whose trigger passes `accept`.
    template <class Accept>
    bool takeRoute(Layer& layer, Accept accept);
    void enter(Layer& layer, std::size_t state);
    // `name` is only for messages; empty when the caller gave an identifier.
    void set(std::int32_t id, std::string_view name);
    void warnUnknownTrigger(std::int32_t id, std::string_view name);

    AssetRef<AnimatorController> bound_;
    bool bindDone_ = false;
    std::vector<Route> routes_;
    std::vector<Layer> layers_;
    std::vector<std::int32_t> setTriggers_;
    std::vector<std::int32_t> warnedTriggers_;
};

}  // namespace platform
