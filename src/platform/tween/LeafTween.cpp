/*
 * Runs the shared life of a single-value tween: begin once, apply while time remains, finish at
 * the end.
 */
#include "platform/tween/LeafTween.h"

#include <algorithm>

namespace platform {

LeafTween::LeafTween(TweenSystem& owner, float length, SceneObject* target)
    : TweenCore(owner, length), target_(target), targeted_(target != nullptr) {}

bool LeafTween::targetsLive() const {
    return !targeted_ || target_.live();
}

void LeafTween::advanceTo(double localTime, double zeroOffset) {
    if (state != TweenState::Playing || isNewThisUpdate()) return;
    SceneObject* object = targeted_ ? target_.get() : nullptr;
    // The system stops the whole timeline this tween belongs to.
    if (targeted_ && !object) return;
    if (!started) {
        started = true;
        if (!begin(object)) {
            kill();
            return;
        }
        // Reading the start can run outside code, which may have changed this tween's state.
        if (state != TweenState::Playing) return;
    }
    // A length of zero or less gives span 0, so an advance at time 0 goes straight to finish
    // without dividing by the duration.
    const double span = std::max(duration, 0.0);
    const bool done = localTime >= span - kTweenTimeEpsilon;
    elapsed = done ? span : std::max(localTime, 0.0);
    if (done) {
        finish(object);
    } else {
        apply(object, static_cast<float>(elapsed / duration));
    }
    afterAdvance(done, zeroOffset + span);
}

}  // namespace platform
