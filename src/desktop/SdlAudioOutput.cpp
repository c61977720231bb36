/*
 * Opens the default output device, builds the mixer and the effect bank at the rate it granted,
 * and only then starts playback. From there SDL's audio thread pulls samples through fill(), while
 * play() and setMuted() act on the same mixer.
 */
#include "desktop/SdlAudioOutput.h"

#include <SDL.h>

#include <span>

#include "desktop/QuietAlsa.h"

namespace desktop {

SdlAudioOutput::SdlAudioOutput() {
    quietAlsaMessages();  // the problem is said once, in the game's words
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;  // about 10 ms: a tap is heard with the tap
    wanted.callback = &SdlAudioOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // Rate and channel count may come back different, so the code below reads them from got; the
    // format may not, so SDL converts and fill() can rely on floats.
    const unsigned device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        problem_ = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    try {
        mixer_ = std::make_unique<audio::Mixer>(got.freq);
        bank_ = std::make_unique<audio::SoundBank>(got.freq);
    } catch (const std::exception& e) {
        problem_ = std::string("no audio: ") + e.what();
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    channels_ = got.channels;
    // Set only once everything is built: the failure paths above have already released SDL's
    // audio, and a zero here keeps the destructor from doing it twice.
    device_ = device;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback: the mixer outlives it
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::play(audio::SoundEffect effect) {
    if (device_ != 0) mixer_->play((*bank_)[effect]);
}

void SdlAudioOutput::setMuted(bool muted) {
    muted_ = muted;
    if (mixer_) mixer_->setMuted(muted);
}

void SdlAudioOutput::fill(void* self, unsigned char* stream, int length) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    // length counts bytes: 4096 bytes make 1024 floats, or 512 stereo frames.
    const std::span<float> samples(reinterpret_cast<float*>(stream),
                                   static_cast<std::size_t>(length) / sizeof(float));
    output.mixer_->mix(samples, output.channels_);
}

}  // namespace desktop
