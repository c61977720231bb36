/*
 * Checks synthesized sounds by measurable properties instead of stored samples. Each row of
 * kEffects goes through every Effect test, which measure length, loudness, smoothness, energy and
 * repeatability. The plain tests compare two effects in pitch, refuse unusable sample rates, and
 * try the noise source and the envelope on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "audio/Synth.h"

namespace {

using audio::SoundEffect;

// What one effect is held to: length and peak are matched within 0.001, while the energy share is
// an upper bound.
struct EffectCase {
    SoundEffect effect;
    double seconds;  // how long it should last
    float peak;      // its loudest sample
    // Where it carries its energy: the share of the sound's time by which 90 % of it is out.
    double energyDoneBy;
};

// Short and punchy for the frequent sounds, a little longer for the reward.
const EffectCase kEffects[] = {
    {SoundEffect::Landing, 0.22, 0.8f, 0.6},
    {SoundEffect::DoubleStack, 0.6, 0.7f, 0.8},
    {SoundEffect::Notice, 0.35, 0.5f, 0.6},
    {SoundEffect::ButtonTap, 0.06, 0.4f, 0.8},
};

class Effect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(Effect, HasItsLengthAndLoudnessAtAnySampleRate) {
    for (const int rate : {22050, 44100, 48000}) {
        const audio::Sound sound = audio::synthesize(GetParam().effect, rate);
        EXPECT_EQ(sound.sampleRate, rate);
        EXPECT_NEAR(sound.seconds(), GetParam().seconds, 0.001) << rate << " Hz";
        EXPECT_NEAR(sound.peak(), GetParam().peak, 0.001) << rate << " Hz";
        // A single loud sample could meet the peak but would leave the RMS close to zero; a
        // landing with peak 0.8 needs more than 0.04.
        EXPECT_GT(sound.rms(), GetParam().peak * 0.05f) << "audible, not a lone spike";
    }
}

TEST_P(Effect, StartsAndEndsInSilenceWithoutClicks) {
    const audio::Sound sound = audio::synthesize(GetParam().effect, 48000);
    ASSERT_FALSE(sound.samples.empty());
    // Starting or ending away from zero would be a sudden step against the silence around the
    // sound.
    EXPECT_EQ(sound.samples.front(), 0.0f);
    EXPECT_EQ(sound.samples.back(), 0.0f);
    // No jump between neighbouring samples larger than a loud 5 kHz tone would make.
    float largestStep = 0.0f;
    for (std::size_t i = 1; i < sound.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(sound.samples[i] - sound.samples[i - 1]));
    // A sine of amplitude A steps by at most 2A sin(pi x 5000 / 48000), about 0.64A, so 0.6
    // corresponds to an amplitude near 0.93.
    EXPECT_LT(largestStep, 0.6f);
    for (const float s : sound.samples)
        ASSERT_TRUE(std::isfinite(s) && std::abs(s) <= 1.0f) << "clipped or broken: " << s;
}

TEST_P(Effect, CarriesItsEnergyEarlyAsAStruckSoundDoes) {
    const audio::Sound sound = audio::synthesize(GetParam().effect, 48000);
    double total = 0.0;
    for (const float s : sound.samples)
        total += static_cast<double>(s) * s;
    double sofar = 0.0;
    std::size_t i = 0;
    // Energy is the sum of squared samples, and i ends as the number of samples needed to reach 90
    // % of it. For the landing, 0.6 of 0.22 s means within 0.132 s.
    for (; i < sound.samples.size() && sofar < 0.9 * total; ++i)
        sofar += static_cast<double>(sound.samples[i]) * sound.samples[i];
    EXPECT_LE(static_cast<double>(i) / static_cast<double>(sound.samples.size()),
              GetParam().energyDoneBy);
}

TEST_P(Effect, IsTheSameOnEveryRun) {
    // Samples are compared exactly, so any randomness in the synthesis has to start from a fixed
    // seed.
    EXPECT_EQ(audio::synthesize(GetParam().effect, 44100).samples,
              audio::synthesize(GetParam().effect, 44100).samples);
}

INSTANTIATE_TEST_SUITE_P(Synth, Effect, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<EffectCase>& p) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits or underscores, which binds what nameOf may return for a
                             // listed effect.
                             return std::string(audio::nameOf(p.param.effect));
                         });

TEST(Synth, EffectsDifferFromOneAnother) {
    // A landing is low and a notice is high: count zero crossings in their first 50 ms.
    const auto crossings = [](SoundEffect effect) {
        const audio::Sound sound = audio::synthesize(effect, 48000);
        int count = 0;
        // 48000 x 0.05 = 2400 samples. The index is not checked against the length, so an effect
        // passed here must last at least 50 ms; the shortest listed, 0.06 s, has about 2880.
        for (std::size_t i = 1; i < 2400; ++i)
            count += (sound.samples[i - 1] < 0.0f) != (sound.samples[i] < 0.0f);
        return count;
    };
    EXPECT_LT(crossings(SoundEffect::Landing) * 4, crossings(SoundEffect::Notice));
}

TEST(Synth, RefusesSampleRatesItCannotServe) {
    EXPECT_THROW(audio::synthesize(SoundEffect::Notice, 4000), std::invalid_argument);
    EXPECT_THROW(audio::synthesize(SoundEffect::Notice, 0), std::invalid_argument);
}

TEST(SynthBlocks, NoiseRepeatsFromItsSeedAndStaysInRange) {
    audio::Noise a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.next();
        EXPECT_EQ(x, b.next());
        // One differing value is enough, since two seeds may agree now and then by chance.
        differs |= x != c.next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
    }
    EXPECT_TRUE(differs);
}

TEST(SynthBlocks, EnvelopeRisesThenDecays) {
    EXPECT_EQ(audio::percussiveEnvelope(0.0, 0.01, 0.1), 0.0f);
    // The arguments are time, rise time and decay time. Halfway through a 0.01 s rise gives 0.5,
    // its end gives 1, and 0.1 s later the level has fallen to 1/e, about 0.37.
    EXPECT_FLOAT_EQ(audio::percussiveEnvelope(0.005, 0.01, 0.1), 0.5f);
    EXPECT_FLOAT_EQ(audio::percussiveEnvelope(0.01, 0.01, 0.1), 1.0f);
    EXPECT_NEAR(audio::percussiveEnvelope(0.11, 0.01, 0.1), std::exp(-1.0), 1e-6);
}

}  // namespace
