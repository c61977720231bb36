#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/World.h"
#include "platform/tween/TweenCore.h"

namespace platform {
namespace {

// Runs a callback through the world's error boundary. The callback is moved out of its
// slot while it runs, so that it may kill its tween or replace itself safely; it goes back
// afterwards when `keep` is set and nothing replaced or cleared it meanwhile.
void runSlot(World& world, CallbackSlot& slot, bool keep) {
    if (!slot.fn) return;
    std::function<void()> fn = std::exchange(slot.fn, nullptr);
    struct PutBack {
        CallbackSlot& slot;
        std::function<void()>& fn;
        std::uint32_t serial;
        bool keep;
        ~PutBack() {
            if (keep && slot.serial == serial) slot.fn = std::move(fn);
        }
    } putBack{slot, fn, slot.serial, keep};
    world.guard(fn);
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(&world) {}

TweenSystem::~TweenSystem() {
    killAll();
}

void TweenSystem::adopt(TweenCore& core) {
    core.order = ++nextOrder_;
    core.bornInUpdate = updateSerial();
    enlist(core);
}

void TweenSystem::enlist(TweenCore& core) {
    if (core.registered) return;
    core.registered = true;
    (inUpdate_ ? madeDuringUpdate_ : running_).push_back(core.shared_from_this());
}

void TweenSystem::update(float deltaTime) {
    if (inUpdate_)
        throw std::logic_error("the tween system cannot update from inside a tween callback");
    ++updateSerial_;
    inUpdate_ = true;
    try {
        // A paused or backwards clock leaves every tween where it is.
        if (deltaTime > 0.0f) advanceAll(deltaTime);
        runCompletions();
    } catch (...) {
        finishUpdate();
        throw;
    }
    finishUpdate();
}

void TweenSystem::advanceAll(double deltaTime) {
    // Tweens made during this loop go to madeDuringUpdate_, so the list keeps its size.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        TweenCore& core = *running_[i];
        if (core.state != TweenState::Playing || core.nested) continue;
        // A tween whose target is gone stops silently, sequence and all. (A target that goes
        // during this advance takes the completion callback with it; the stop follows.)
        if (!core.targetsLive()) {
            core.kill();
            continue;
        }
        core.advanceTo(core.elapsed + deltaTime, -core.elapsed);
    }
}

void TweenSystem::recordCompletion(TweenCore& core, double frameOffset) {
    core.completionPending = true;
    completions_.push_back({frameOffset, core.order, &core});
}

void TweenSystem::runUpdateCallback(TweenCore& core) {
    runSlot(*world_, core.onUpdate, true);
}

void TweenSystem::runCompletions() {
    if (completions_.empty()) return;
    std::sort(completions_.begin(), completions_.end(),
              [](const Completion& a, const Completion& b) {
                  return a.frameOffset != b.frameOffset ? a.frameOffset < b.frameOffset
                                                        : a.order < b.order;
              });
    // Ends that differ by rounding alone are the same moment: creation order decides.
    for (std::size_t first = 0; first < completions_.size();) {
        std::size_t last = first + 1;
        while (last < completions_.size() &&
               completions_[last].frameOffset - completions_[first].frameOffset <=
                   kTweenTimeEpsilon) {
            ++last;
        }
        std::sort(completions_.begin() + static_cast<std::ptrdiff_t>(first),
                  completions_.begin() + static_cast<std::ptrdiff_t>(last),
                  [](const Completion& a, const Completion& b) { return a.order < b.order; });
        first = last;
    }
    for (const Completion& completion : completions_) {
        TweenCore& core = *completion.core;
        if (!core.completionPending) continue;  // killed by an earlier callback
        core.completionPending = false;
        if (!core.targetsLive()) {
            core.kill();
            continue;
        }
        // Only a sequence standing on its own can play again and need its callback again.
        const bool canResume = core.isSequence() && !core.nested;
        runSlot(*world_, core.onComplete, canResume);
        if (!canResume) core.releaseCallbacks();
    }
}

void TweenSystem::finishUpdate() {
    // Completions whose callbacks did not run (an error was rethrown) are dropped.
    for (const Completion& completion : completions_)
        completion.core->completionPending = false;
    completions_.clear();
    std::erase_if(running_, [this](const std::shared_ptr<TweenCore>& core) {
        if (core->state == TweenState::Playing && !core->nested) return false;
        core->registered = false;
        if (core->state == TweenState::Complete && core->isSequence() && !core->nested) {
            rememberFinishedSequence(core);
        }
        return true;
    });
    for (auto& core : madeDuringUpdate_) {
        if (core->state == TweenState::Playing && !core->nested) {
            running_.push_back(std::move(core));
        } else {
            core->registered = false;
        }
    }
    madeDuringUpdate_.clear();
    inUpdate_ = false;
}

void TweenSystem::rememberFinishedSequence(const std::shared_ptr<TweenCore>& core) {
    if (finishedSequences_.size() >= finishedPruneAt_) {
        std::erase_if(finishedSequences_,
                      [](const std::weak_ptr<TweenCore>& w) { return w.expired(); });
        finishedPruneAt_ = std::max<std::size_t>(64, finishedSequences_.size() * 2);
    }
    finishedSequences_.push_back(core);
}

void TweenSystem::killAll() {
    for (const auto& core : running_)
        core->kill();
    for (const auto& core : madeDuringUpdate_)
        core->kill();
    for (const auto& weak : finishedSequences_) {
        if (auto core = weak.lock()) core->kill();
    }
    finishedSequences_.clear();
    if (inUpdate_) return;  // the lists are being walked; finishUpdate() empties them
    for (const auto& core : running_)
        core->registered = false;
    running_.clear();
}

bool TweenSystem::anyPlaying() const {
    const auto standsAndPlays = [](const std::shared_ptr<TweenCore>& core) {
        return !core->nested && core->playing();
    };
    return std::any_of(running_.begin(), running_.end(), standsAndPlays) ||
           std::any_of(madeDuringUpdate_.begin(), madeDuringUpdate_.end(), standsAndPlays);
}

std::size_t TweenSystem::playingCount() const {
    const auto standsAndPlays = [](const std::shared_ptr<TweenCore>& core) {
        return !core->nested && core->playing();
    };
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(), standsAndPlays) +
        std::count_if(madeDuringUpdate_.begin(), madeDuringUpdate_.end(), standsAndPlays));
}

}  // namespace platform
