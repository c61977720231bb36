/*
 * Synthesises each effect up front and stores it at its enum value, the index that operator[]
 * reads.
 */
#include "audio/SoundBank.h"

#include "audio/Synth.h"

namespace audio {

SoundBank::SoundBank(int sampleRate) {
    for (const SoundEffect effect : kAllSoundEffects)
        sounds_[static_cast<std::size_t>(effect)] =
            std::make_shared<const Sound>(synthesize(effect, sampleRate));
}

}  // namespace audio
