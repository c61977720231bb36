#pragma once

// Tweens: values that change over time, driven by the world's TweenSystem in the tween
// phase of every frame (see World.h).
//
// - A tween starts playing when it is made; its start value is read when it first
//   advances (for a tween inside a sequence: when the sequence reaches it), so a move
//   that follows another starts where the first one ended.
// - isPlaying() answers true from creation until the tween has played to its end or has
//   been killed, false afterwards.
// - Tweens follow the world's time scale. A tween made during the tween phase (in a
//   callback) advances from the next frame on; one made earlier in a frame (input, update)
//   or between frames gets that frame's whole time. A paused world advances nothing.
// - Completion callbacks run between frames, in the order in which the tweens end within
//   the frame (by their exact end time, then by creation). Setting a callback replaces the
//   one set before. Errors escaping a callback go to the world's error boundary.
// - A tween whose target object is destroyed stops silently, without its callback.
// - A sequence plays its tweens on one timeline: append() places a tween after everything
//   so far, join() at the same start as the tween appended last. Appending to a sequence
//   that has already completed plays the new tween: the sequence resumes from its end,
//   and its completion callback runs again when it reaches the new end. A tween that is in
//   a sequence is played by the sequence alone.
// - Killing a tween inside a sequence stops it affecting its target; the sequence plays on,
//   its timeline unchanged. Killing a sequence kills the tweens in it that have not ended.
//   A sequence whose tweens still to play have lost their target stops silently as a whole.
// - A tween of zero or negative duration completes on its first advance, at its end value.
// - Misuse (adding a tween that is already in a sequence or has started, adding to a
//   killed sequence, an empty handle, a duration that is not a number) throws
//   std::logic_error or std::invalid_argument and changes nothing.
//
// Tween and Sequence are handles: copies refer to the same tween, and equality is identity.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Math.h"
#include "platform/tween/Ease.h"

namespace platform {

class SceneObject;
class World;
struct TweenCore;

class Tween {
public:
    Tween() = default;

    bool isPlaying() const;
    bool isComplete() const;
    // Stops at once; no completion callback.
    void kill();

    Tween& setEase(Ease ease);
    // Runs once when the tween has played to its end.
    Tween& onComplete(std::function<void()> callback);
    // Runs after every advance of the tween's value.
    Tween& onUpdate(std::function<void()> callback);

    float duration() const;
    explicit operator bool() const { return core_ != nullptr; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

    // For the tween system and sequences.
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    // For the tween system: a handle to an existing sequence.
    explicit Sequence(std::shared_ptr<TweenCore> core);
    // An empty sequence in the given world: the world of the objects it will move, since a
    // sequence takes only tweens of its own world. An empty sequence that is never given a
    // tween completes on its first advance.
    static Sequence create(World& world);

    Sequence& append(const Tween& tween);
    Sequence& join(const Tween& tween);
    Sequence& onComplete(std::function<void()> callback);
};

namespace tweens {

// Moves the object's world position to `to`.
Tween move(SceneObject& target, Vec3 to, float duration, bool snapping = false);
// Moves the object's world height alone to `toY`.
Tween moveY(SceneObject& target, float toY, float duration, bool snapping = false);
// Moves to `to` while hopping `count` (at least 1) times, each hop rising `power` above the
// eased straight path; the hops are evenly spaced in time.
Tween jump(SceneObject& target, Vec3 to, float power, int count, float duration,
           bool snapping = false);
// Turns the object's world rotation to the given Euler angles in degrees, the shortest way.
Tween rotate(SceneObject& target, Vec3 eulerDegrees, float duration);
// Scales the object's local scale to `to`.
Tween scale(SceneObject& target, Vec3 to, float duration);
// Shakes the object's local position around where it stands and returns it there.
// `vibrato`: shakes per second (at least one shake); `randomness`: 0..180 degrees by which
// each shake may turn away from the reverse of the one before; `snapping`: whole units only;
// `fadeOut`: the strength falls to zero. The draws come from the tween system's own stream.
Tween shakePosition(SceneObject& target, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
// The same for the local scale.
Tween shakeScale(SceneObject& target, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
// Runs an integer from what `getter` reads at the start to `to`, writing through `setter`
// the rounded value on every advance and exactly `to` at the end.
Tween integer(World& world, std::function<std::int32_t()> getter,
              std::function<void(std::int32_t)> setter, std::int32_t to, float duration);

}  // namespace tweens
}  // namespace platform
