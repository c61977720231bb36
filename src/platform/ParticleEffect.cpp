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
        playTime_ += deltaTime;
    } else if (everPlayed_ && stoppedTime_ <= lifetime) {
        stoppedTime_ += deltaTime;
    }
}

bool ParticleEffect::needsFrames() const {
    return playing_ || (everPlayed_ && stoppedTime_ <= lifetime);
}

}  // namespace platform
