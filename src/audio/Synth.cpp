#include "audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFadeOutSeconds = 0.005;

// A sine partial of a struck note: frequency, relative level, its own decay.
struct Partial {
    double frequency;
    double level;
    double decay;
};

double partials(double t, double attack, std::initializer_list<Partial> list) {
    double sum = 0.0;
    for (const Partial& p : list)
        sum +=
            p.level * percussiveEnvelope(t, attack, p.decay) * std::sin(kTwoPi * p.frequency * t);
    return sum;
}

// A soft thud: a sine whose pitch falls from 150 to 55 Hz, a short wooden knock and a puff
// of filtered noise.
void landing(std::vector<float>& out, int rate) {
    Noise noise(0xD0571U);
    LowPass soften(1200.0, rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double pitch = 55.0 + 95.0 * std::exp(-t / 0.03);
        phase += kTwoPi * pitch / rate;
        const double body = percussiveEnvelope(t, 0.002, 0.045) * std::sin(phase);
        const double knock =
            0.3 * percussiveEnvelope(t, 0.001, 0.02) * std::sin(kTwoPi * 420.0 * t);
        const double puff = 0.35 * percussiveEnvelope(t, 0.001, 0.015) * soften.step(noise.next());
        out[i] = static_cast<float>(body + knock + puff);
    }
}

// C5, E5, G5 and C6 in quick succession, each with a touch of its second and third
// harmonics; the last note rings longest.
void doubleStack(std::vector<float>& out, int rate) {
    struct Note {
        double onset;
        double frequency;
        double decay;
    };
    constexpr Note kNotes[] = {
        {0.00, 523.25, 0.12}, {0.08, 659.25, 0.12}, {0.16, 783.99, 0.12}, {0.24, 1046.50, 0.2}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double sum = 0.0;
        for (const Note& n : kNotes) {
            if (t < n.onset) continue;
            const double local = t - n.onset;
            sum += partials(local, 0.005,
                            {{n.frequency, 1.0, n.decay},
                             {2.0 * n.frequency, 0.3, n.decay * 0.6},
                             {3.0 * n.frequency, 0.1, n.decay * 0.4}});
        }
        out[i] = static_cast<float>(sum);
    }
}

// E6 with a fifth above and a faint bell-like inharmonic partial.
void notice(std::vector<float>& out, int rate) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        out[i] = static_cast<float>(partials(
            t, 0.003, {{1318.5, 1.0, 0.09}, {1975.5, 0.5, 0.07}, {1318.5 * 2.76, 0.15, 0.03}}));
    }
}

// A short rounded blip at 880 Hz with a tiny click of noise at its start.
void buttonTap(std::vector<float>& out, int rate) {
    Noise noise(0x7A9U);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double blip = percussiveEnvelope(t, 0.001, 0.012) * std::sin(kTwoPi * 880.0 * t);
        const double click = 0.2 * percussiveEnvelope(t, 0.0005, 0.002) * noise.next();
        out[i] = static_cast<float>(blip + click);
    }
}

struct Recipe {
    double seconds;
    float peak;
    void (*render)(std::vector<float>&, int);
};

Recipe recipeOf(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::Landing:
            return {0.22, 0.8f, landing};
        case SoundEffect::DoubleStack:
            return {0.6, 0.7f, doubleStack};
        case SoundEffect::Notice:
            return {0.35, 0.5f, notice};
        case SoundEffect::ButtonTap:
            return {0.06, 0.4f, buttonTap};
    }
    throw std::invalid_argument("unknown sound effect");
}

// Scales the loudest sample to `peak`, then fades the tail to exactly 0.
void finish(std::vector<float>& samples, float peak, int rate) {
    float loudest = 0.0f;
    for (const float s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f) {
        const float gain = peak / loudest;
        for (float& s : samples)
            s *= gain;
    }
    const auto fade = std::min(samples.size(), static_cast<std::size_t>(kFadeOutSeconds * rate));
    for (std::size_t k = 0; k < fade; ++k) {
        const float share = static_cast<float>(k) / static_cast<float>(fade);
        samples[samples.size() - 1 - k] *= share;
    }
}

}  // namespace

float percussiveEnvelope(double t, double attack, double decay) {
    if (t <= 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits, as a float in [-1, 1).
    return static_cast<float>(state_ >> 8) / static_cast<float>(1U << 23) - 1.0f;
}

LowPass::LowPass(double cutoffHz, int sampleRate)
    : coefficient_(static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate))) {}

float LowPass::step(float in) {
    state_ += coefficient_ * (in - state_);
    return state_;
}

Sound synthesize(SoundEffect effect, int sampleRate) {
    if (sampleRate < 8000 || sampleRate > 192000)
        throw std::invalid_argument("a sample rate of " + std::to_string(sampleRate) +
                                    " Hz cannot play the effects; use 8000 to 192000");
    const Recipe recipe = recipeOf(effect);
    Sound sound;
    sound.sampleRate = sampleRate;
    sound.samples.assign(static_cast<std::size_t>(std::lround(recipe.seconds * sampleRate)), 0.0f);
    recipe.render(sound.samples, sampleRate);
    finish(sound.samples, recipe.peak, sampleRate);
    return sound;
}

}  // namespace audio
