#pragma once

// The desktop's sound: an SDL2 audio device whose callback pulls the mix from an
// audio::Mixer, with the game's effects synthesised at the device's sample rate. Without a
// usable device (a headless machine, no sound server) it stays silent: available() says so
// and play() does nothing.

#include <memory>
#include <string>

#include "audio/Mixer.h"
#include "audio/SoundBank.h"

namespace desktop {

class SdlAudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool available() const { return device_ != 0; }
    // Why there is no sound, when there is none.
    const std::string& problem() const { return problem_; }

    void play(audio::SoundEffect effect);
    void setMuted(bool muted);

private:
    static void fill(void* self, unsigned char* stream, int length);

    unsigned device_ = 0;
    int channels_ = 2;
    std::unique_ptr<audio::Mixer> mixer_;
    std::unique_ptr<audio::SoundBank> bank_;
    bool muted_ = false;
    std::string problem_;
};

}  // namespace desktop
