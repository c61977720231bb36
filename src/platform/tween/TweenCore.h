#pragma once

// The shared state behind a Tween handle. A core is owned by the tween system while it is
// registered there, by the sequence it belongs to, and by every handle that refers to it.
// Subclasses: LeafTween (drives one value) and SequenceCore (a timeline of other cores).

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace platform {

class TweenSystem;

enum class TweenState : std::uint8_t { Playing, Complete, Killed };

// Completion times closer than this count as reached: durations and frame lengths are
// floats, and a sum of frames should not miss an end by a rounding error.
inline constexpr double kTweenTimeEpsilon = 1e-5;

// A callback and a counter of how often it was set, so that code running the callback can
// tell whether the callback replaced or cleared itself while it ran.
struct CallbackSlot {
    std::function<void()> fn;
    std::uint32_t serial = 0;

    void set(std::function<void()> value) {
        fn = std::move(value);
        ++serial;
    }
    void clear() {
        fn = nullptr;
        ++serial;
    }
};

struct TweenCore : std::enable_shared_from_this<TweenCore> {
    TweenCore(TweenSystem& owner, double length) : system(&owner), duration(length) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Playing and nothing it still has to drive is gone.
    bool playing() const { return state == TweenState::Playing && targetsLive(); }
    // Every target that the tween has yet to drive is alive.
    virtual bool targetsLive() const = 0;
    virtual bool isSequence() const { return false; }

    // Moves the tween's clock to `localTime`. `zeroOffset` is the time within the current
    // frame at which the tween's local time zero lies; completion events are stamped with it.
    virtual void advanceTo(double localTime, double zeroOffset) = 0;

    // Stops without callbacks. A completed sequence is ended for good: it takes no more tweens.
    void kill();
    void releaseCallbacks();

    TweenSystem* system;
    std::uint64_t order = 0;         // creation order within the system
    std::uint64_t bornInUpdate = 0;  // the update serial during which it was made, 0 outside
    double duration;
    double elapsed = 0.0;
    Ease ease = kDefaultEase;
    TweenState state = TweenState::Playing;
    bool started = false;            // has advanced at least once
    bool nested = false;             // belongs to a sequence (for good)
    bool registered = false;         // stands in the system's list of running tweens
    bool completionPending = false;  // reached its end this frame; callback not yet run
    CallbackSlot onComplete;
    CallbackSlot onUpdate;

protected:
    bool isNewThisUpdate() const;
    // Runs the per-update callback and, when `done`, marks the tween complete at `endOffset`.
    void afterAdvance(bool done, double endOffset);
    virtual void killChildren() {}
};

}  // namespace platform
