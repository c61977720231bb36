#pragma once

// The synthesiser: the game's sound effects computed as PCM from sine oscillators,
// exponential envelopes and seeded noise, so that every build (desktop or browser) makes the
// same samples from the same code, and nothing is recorded or downloaded.
//
// Every effect starts at silence (its first sample is 0), rises within a few milliseconds,
// fades out to exactly 0 on its last sample (no click at either end) and is scaled so that
// its loudest sample meets the effect's peak. Effects are short (0.06 to 0.6 seconds).

#include "audio/Sound.h"
#include "audio/SoundEffect.h"

namespace audio {

// Throws std::invalid_argument for a sample rate below 8000 or above 192000.
Sound synthesize(SoundEffect effect, int sampleRate);

// --- building blocks ----------------------------------------------------------------------

// 0 at t = 0, rising linearly to 1 at `attack`, then decaying as exp(-(t - attack) / decay).
float percussiveEnvelope(double t, double attack, double decay);

// White noise in [-1, 1) from a 32-bit xorshift generator: the same seed, the same noise.
class Noise {
public:
    explicit Noise(unsigned seed = 0x5EED1234U) : state_(seed ? seed : 1U) {}
    float next();

private:
    unsigned state_;
};

// A one-pole low-pass filter at a cut-off frequency, for softening noise.
class LowPass {
public:
    LowPass(double cutoffHz, int sampleRate);
    float step(float in);

private:
    float coefficient_;
    float state_ = 0.0f;
};

}  // namespace audio
