#include "platform/ParticleEffect.h"

namespace platform {

void ParticleEffect::play() {
    commanded_ = true;
    playing_ = true;
    playTime_ = 0.0f;
}

void ParticleEffect::stop() {
    commanded_ = true;
    playing_ = false;
}

void ParticleEffect::onCreate() {
    if (!commanded_) playing_ = playOnStart;
}

void ParticleEffect::onUpdate(float deltaTime) {
    if (playing_) playTime_ += deltaTime;
}

}  // namespace platform
