/*
 * Keeps the clocks that tell a host how far an effect has run. play and stop set the state,
 * onUpdate advances the one clock that applies, and needsFrames reads both to decide whether
 * particles may still be visible.
 */
#include "platform/ParticleEffect.h"

#include <algorithm>

#include "platform/World.h"

namespace platform {

void ParticleEffect::play() {
    commanded_ = true;
    playing_ = true;
    everPlayed_ = true;
    playTime_ = 0.0f;
}

void ParticleEffect::stop() {
    commanded_ = true;
    // A repeated stop must not restart the fade-out of the last particles.
    if (playing_) stoppedTime_ = 0.0f;
    playing_ = false;
}

void ParticleEffect::onCreate() {
    if (commanded_) return;
    playing_ = playOnStart;
    // An effect that never played has nothing to fade out, so it asks for no frames.
    everPlayed_ = playing_;
}

void ParticleEffect::onUpdate(float deltaTime) {
    if (playing_) {
        if (needsFrames()) playTime_ += deltaTime;  // a burst's clock stops once it is over
    } else if (everPlayed_ && stoppedTime_ <= lifetime) {
        stoppedTime_ += deltaTime;
    }
}

bool ParticleEffect::needsFrames() const {
    // A burst is over once its last particle has lived out its life, playing or not.
    if (playing_)
        return effectiveDuration() <= 0.0f ||
               playTime_ <= effectiveDuration() + effectiveLifetime();
    return everPlayed_ && stoppedTime_ <= lifetime;
}

namespace {

bool cutShort(const ParticleEffect& effect) {
    const World* world = effect.world();
    return effect.style == ParticleStyle::Confetti && world && world->reducedMotion();
}

}  // namespace

float ParticleEffect::effectiveDuration() const {
    if (!cutShort(*this)) return duration;
    // Since 0 means endless, min alone would leave such an effect endless; here 0 becomes 0.4,
    // while 0.2 stays 0.2.
    return duration > 0.0f ? std::min(duration, kReducedConfettiSeconds) : kReducedConfettiSeconds;
}

float ParticleEffect::effectiveLifetime() const {
    return cutShort(*this) ? std::min(lifetime, kReducedConfettiLifetime) : lifetime;
}

}  // namespace platform
