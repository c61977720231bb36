/*
 * Ends tweens: afterAdvance() marks one Complete and queues its completion with the system, while
 * kill() drops its callbacks and stops its children.
 */
#include "platform/tween/TweenCore.h"

#include "platform/tween/TweenSystem.h"

namespace platform {

void TweenCore::kill() {
    if (state == TweenState::Killed) return;
    // A finished leaf has nothing left to stop; a finished sequence could still resume.
    if (state == TweenState::Complete && !completionPending && !isSequence()) return;
    state = TweenState::Killed;
    // Makes runCompletions() skip an entry already queued for this tween.
    completionPending = false;
    releaseCallbacks();
    killChildren();
}

void TweenCore::releaseCallbacks() {
    onComplete.clear();
    onUpdate.clear();
}

bool TweenCore::isNewThisUpdate() const {
    return bornInUpdate != 0 && bornInUpdate == system->updateSerial();
}

void TweenCore::afterAdvance(bool done, double endOffset) {
    system->runUpdateCallback(*this);
    // The update callback may have killed the tween, so the state is read after it.
    if (done && state == TweenState::Playing) {
        state = TweenState::Complete;
        system->recordCompletion(*this, endOffset);
    }
}

}  // namespace platform
