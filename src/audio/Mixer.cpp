/*
 * Mixes mono voices into an interleaved buffer. play() appends a voice, and mix() adds the voices'
 * next samples into a scratch buffer, drops those that have ended, then limits each sum once and
 * copies it to every channel. The voice list, the scratch buffer and the mute flag are shared
 * between threads, so they are touched only under the mutex.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace audio {
namespace {

// Leaves quiet samples as they are and bends louder ones smoothly toward full scale.
float limit(float x) {
    constexpr float kKnee = 0.85f;
    const float magnitude = std::abs(x);
    if (magnitude <= kKnee) return x;
    // Measures the excess in units of the room left above the knee, so the curve leaves the knee
    // at slope 1, without a kink. A sum of 1.0 gives over = 1, tanh = 0.762 and a result of about
    // 0.964.
    const float over = (magnitude - kKnee) / (1.0f - kKnee);
    const float bent = kKnee + (1.0f - kKnee) * std::tanh(over);
    return std::copysign(bent, x);
}

}  // namespace

void Mixer::play(std::shared_ptr<const Sound> sound, float gain) {
    // An empty sound never becomes a voice; mix() relies on every voice having samples left.
    if (!sound || sound->samples.empty()) return;
    if (sound->sampleRate != sampleRate_)
        throw std::invalid_argument("a sound at " + std::to_string(sound->sampleRate) +
                                    " Hz cannot play on a mixer at " + std::to_string(sampleRate_) +
                                    " Hz");
    const std::lock_guard lock(mutex_);
    if (muted_) return;
    // Voices are appended and erased in order, so the first is the oldest.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(sound), 0, gain});
}

void Mixer::setMuted(bool muted) {
    const std::lock_guard lock(mutex_);
    muted_ = muted;
    if (muted) voices_.clear();
}

bool Mixer::muted() const {
    const std::lock_guard lock(mutex_);
    return muted_;
}

std::size_t Mixer::playingCount() const {
    const std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::mix(std::span<float> out, int channels) {
    if (channels < 1 || out.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("mix(): the buffer does not hold whole frames of " +
                                    std::to_string(channels) + " channels");
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    const std::lock_guard lock(mutex_);
    scratch_.assign(frames, 0.0f);
    for (Voice& voice : voices_) {
        const std::vector<float>& samples = voice.sound->samples;
        // Cannot wrap below zero: a voice that has reached its end is erased before the next call.
        // With 100 samples left and 256 frames asked for, 100 are added and the rest stay silent.
        const std::size_t count = std::min(frames, samples.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i)
            scratch_[i] += voice.gain * samples[voice.position + i];
        voice.position += count;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.sound->samples.size(); });
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Limits the sum and not the single voices, since it is overlap that pushes quiet sounds
        // past full scale.
        const float sample = limit(scratch_[frame]);
        for (int c = 0; c < channels; ++c)
            out[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = sample;
    }
}

}  // namespace audio
