#include "platform/ParticleEffect.h"

namespace platform {

void ParticleEffect::play() {
    commanded_ = true;
    playing_ = true;
    everPlayed_ = true;
    playTime_ = 0.0f;
}

void ParticleEffect::stop() {
    commanded_ = true;
    if (playing_) stoppedTime_ = 0.0f;
    playing_ = false;
}

void ParticleEffect::onCreate() {
    if (commanded_) return;
    playing_ = playOnStart;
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
    if (playing_) return duration <= 0.0f || playTime_ <= duration + lifetime;
    return everPlayed_ && stoppedTime_ <= lifetime;
}

}  // namespace platform
