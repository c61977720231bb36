/*
 * Plays child tweens on one clock by passing each the sequence's time less its own start. Children
 * are stored in order of start, which lets the advance stop at the first one not yet due and lets
 * finished ones be skipped from the front. Adding to a completed sequence puts it back into play
 * and enlists it with the system again.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tween/TweenSystem.h"

namespace platform {
namespace {

// Finished children in front are let go in batches, so that a sequence kept for a whole
// run (a camera that appends every shake) neither grows nor rescans its past every frame.
constexpr std::size_t kDropBatch = 32;

}  // namespace

bool SequenceCore::targetsLive() const {
    for (std::size_t i = firstUnfinished_; i < children_.size(); ++i) {
        const TweenCore& child = *children_[i].core;
        if (child.state == TweenState::Playing && !child.targetsLive()) return false;
    }
    return true;
}

void SequenceCore::advanceTo(double localTime, double zeroOffset) {
    if (state != TweenState::Playing || isNewThisUpdate()) return;
    started = true;
    // Done before the loop, as erasing children shifts the indexes it uses.
    dropFinishedChildren();
    const double now = std::clamp(localTime, 0.0, duration);
    elapsed = now;
    // Indexes, not iterators: a callback run from a child may append to this sequence.
    for (std::size_t i = firstUnfinished_; i < children_.size(); ++i) {
        if (state != TweenState::Playing) return;
        const double start = children_[i].start;
        if (now < start - kTweenTimeEpsilon) break;
        // An append from a callback may move the vector's entries, but the tween itself stays
        // where it is, so this pointer holds.
        TweenCore* child = children_[i].core.get();
        // With the clock at 0.7 and a start of 0.5, the child is advanced to 0.2 and its zero lies
        // 0.5 further along the outer timeline.
        if (child->state == TweenState::Playing) child->advanceTo(now - start, zeroOffset + start);
    }
    if (state != TweenState::Playing) return;
    // The duration is read again: a callback may have appended beyond the old end.
    const bool done = elapsed >= duration - kTweenTimeEpsilon;
    if (done) elapsed = duration;
    afterAdvance(done, zeroOffset + duration);
}

void SequenceCore::append(TweenCore& tween) {
    checkCanTake(tween);
    // Taken before place() extends the duration: after a 2 second tween, the next append starts at
    // 2, and a later join starts at 2 as well.
    lastStart_ = duration;
    place(tween, duration);
}

void SequenceCore::join(TweenCore& tween) {
    checkCanTake(tween);
    // Without this the joined tween would start in the part already played.
    if (state == TweenState::Complete) lastStart_ = duration;
    place(tween, lastStart_);
}

void SequenceCore::checkCanTake(const TweenCore& tween) const {
    if (&tween == this) throw std::logic_error("a sequence cannot contain itself");
    if (tween.system != system)
        throw std::logic_error("cannot add a tween of another world to a sequence");
    if (nested)
        throw std::logic_error("cannot add tweens to a sequence that is inside another sequence");
    if (state == TweenState::Killed)
        throw std::logic_error("cannot add tweens to a sequence that has been killed");
    if (tween.nested) throw std::logic_error("the tween is already in a sequence");
    if (tween.state != TweenState::Playing) {
        throw std::logic_error(
            "cannot add a tween that has completed or been killed to a sequence");
    }
    if (tween.started)
        throw std::logic_error("cannot add a tween that has already started playing to a sequence");
}

void SequenceCore::place(TweenCore& tween, double start) {
    // Shares ownership, so the child lives on even if the caller lets go of it.
    children_.push_back({start, tween.shared_from_this()});
    tween.nested = true;
    // A joined tween shorter than its neighbour leaves the end where it was.
    duration = std::max(duration, start + std::max(tween.duration, 0.0));
    if (state == TweenState::Complete) {
        state = TweenState::Playing;
        system->enlist(*this);
    }
}

void SequenceCore::killChildren() {
    for (std::size_t i = firstUnfinished_; i < children_.size(); ++i) {
        TweenCore& child = *children_[i].core;
        // A child that has ended but still has its completion pending is killed too.
        if (child.state == TweenState::Playing || child.completionPending) child.kill();
    }
}

void SequenceCore::dropFinishedChildren() {
    // Stops at the first child still playing or pending, so a finished child behind a longer one
    // waits its turn.
    while (firstUnfinished_ < children_.size() &&
           children_[firstUnfinished_].core->state != TweenState::Playing &&
           !children_[firstUnfinished_].core->completionPending) {
        ++firstUnfinished_;
    }
    if (firstUnfinished_ >= kDropBatch) {
        children_.erase(children_.begin(),
                        children_.begin() + static_cast<std::ptrdiff_t>(firstUnfinished_));
        firstUnfinished_ = 0;
    }
}

}  // namespace platform
