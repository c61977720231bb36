#pragma once

// The mixer: plays any number of sounds at once, and the audio output pulls the mix from
// it (SDL's audio callback on the desktop, Web Audio in the browser).
//
// - play() starts a sound from its beginning; overlapping sounds add up. At most
//   kMaxVoices play at once: a new sound beyond that replaces the oldest one.
// - mix() writes the next frames, interleaved over the given channel count (every channel
//   gets the same mono mix), and advances every playing sound. A sum that would pass
//   full scale is softly limited, so the output never leaves [-1, 1].
// - While muted, play() is ignored and mix() writes silence; muting also stops whatever
//   plays, so unmuting never resumes a stale sound.
// - Sounds must have the mixer's sample rate; play() refuses others.
// - play(), setMuted() and mix() may be called from different threads (the game's and the
//   audio device's); each holds a short internal lock.

#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "audio/Sound.h"

namespace audio {

class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 16;

    explicit Mixer(int sampleRate) : sampleRate_(sampleRate) {}

    int sampleRate() const { return sampleRate_; }

    // Throws std::invalid_argument for a sound of another sample rate.
    void play(std::shared_ptr<const Sound> sound, float gain = 1.0f);
    void setMuted(bool muted);
    bool muted() const;
    std::size_t playingCount() const;

    // `out.size()` must be a multiple of `channels` (>= 1); throws std::invalid_argument
    // otherwise.
    void mix(std::span<float> out, int channels);

private:
    struct Voice {
        std::shared_ptr<const Sound> sound;
        std::size_t position = 0;
        float gain = 1.0f;
    };

    int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    bool muted_ = false;
};

}  // namespace audio
