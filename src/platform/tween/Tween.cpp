/*
 * Forwards calls on Tween and Sequence handles to the shared core that holds the state. Queries
 * and kill() tolerate an empty handle, answering false or zero or doing nothing, while setters and
 * sequence edits throw std::logic_error through coreOf(). A new sequence is registered with the
 * world's TweenSystem before its handle is returned, and added tweens reach the SequenceCore as
 * plain core references.
 */
#include "platform/tween/Tween.h"

#include <stdexcept>
#include <string>

#include "platform/World.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenSystem.h"

namespace platform {
namespace {

TweenCore& coreOf(const std::shared_ptr<TweenCore>& core, const char* operation) {
    if (!core)
        throw std::logic_error(std::string("cannot ") + operation + ": the tween is not set");
    return *core;
}

SequenceCore& sequenceOf(const std::shared_ptr<TweenCore>& core, const char* operation) {
    // Sequence handles are only ever made around sequence cores (see the constructor).
    return static_cast<SequenceCore&>(coreOf(core, operation));
}

TweenCore& tweenToAdd(const Tween& tween) {
    if (!tween) throw std::invalid_argument("cannot add an empty tween to a sequence");
    return *tween.core();
}

}  // namespace

bool Tween::isPlaying() const {
    return core_ && core_->playing();
}

bool Tween::isComplete() const {
    return core_ && core_->state == TweenState::Complete;
}

void Tween::kill() {
    if (core_) core_->kill();
}

Tween& Tween::setEase(Ease ease) {
    TweenCore& core = coreOf(core_, "set the ease");
    if (core.isSequence()) {
        throw std::logic_error(
            "a sequence plays its tweens on a linear timeline: set the ease on its tweens");
    }
    core.ease = ease;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    coreOf(core_, "set a completion callback").onComplete.set(std::move(callback));
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    coreOf(core_, "set an update callback").onUpdate.set(std::move(callback));
    return *this;
}

float Tween::duration() const {
    return core_ ? static_cast<float>(core_->duration) : 0.0f;
}

Sequence::Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {
    // The test reads core_ because the parameter was moved from; an empty pointer passes and gives
    // an empty handle.
    if (core_ && !core_->isSequence())
        throw std::invalid_argument("a Sequence handle needs a sequence");
}

Sequence Sequence::create(World& world) {
    TweenSystem& system = world.tweens();
    auto core = std::make_shared<SequenceCore>(system);
    system.adopt(*core);
    return Sequence(std::move(core));
}

Sequence& Sequence::append(const Tween& tween) {
    // The sequence is checked before the argument is evaluated, so an empty sequence handle throws
    // std::logic_error even when the tween is empty too.
    sequenceOf(core_, "append to a sequence").append(tweenToAdd(tween));
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    sequenceOf(core_, "join to a sequence").join(tweenToAdd(tween));
    return *this;
}

// Hides the base version so that a chained append() or join() still sees a Sequence.
Sequence& Sequence::onComplete(std::function<void()> callback) {
    Tween::onComplete(std::move(callback));
    return *this;
}

}  // namespace platform
