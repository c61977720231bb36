#pragma once

// Every sound effect synthesised once, at one sample rate, ready to hand to the mixer.

#include <array>
#include <memory>

#include "audio/Sound.h"
#include "audio/SoundEffect.h"

namespace audio {

class SoundBank {
public:
    // Throws std::invalid_argument for a sample rate the synthesiser refuses.
    explicit SoundBank(int sampleRate);

    const std::shared_ptr<const Sound>& operator[](SoundEffect effect) const {
        return sounds_[static_cast<std::size_t>(effect)];
    }

private:
    std::array<std::shared_ptr<const Sound>, kAllSoundEffects.size()> sounds_;
};

}  // namespace audio
