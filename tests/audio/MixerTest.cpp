/*
 * Plays sounds of one constant value into a mixer and compares the pulled frames with sums worked
 * out by hand. Each pull goes on from where the one before stopped, so the order of play, mute and
 * pull calls within a test matters. No audio device takes part.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "audio/Mixer.h"
#include "audio/SoundBank.h"

namespace {

constexpr int kRate = 8000;

std::shared_ptr<const audio::Sound> constant(float value, std::size_t length, int rate = kRate) {
    auto sound = std::make_shared<audio::Sound>();
    sound->sampleRate = rate;
    sound->samples.assign(length, value);
    return sound;
}

std::vector<float> pull(audio::Mixer& mixer, std::size_t frames, int channels = 1) {
    // The filler lies outside full scale, so a sample that the mixer fails to overwrite shows up
    // in the comparison.
    std::vector<float> out(frames * static_cast<std::size_t>(channels), -9.0f);
    mixer.mix(out, channels);
    return out;
}

TEST(Mixer, AddsOverlappingSoundsAndDropsThemWhenTheyEnd) {
    audio::Mixer mixer(kRate);
    mixer.play(constant(0.25f, 4));
    mixer.play(constant(0.125f, 2), 2.0f);
    // The second sound gives 0.125 x 2 = 0.25, so two frames hold 0.25 + 0.25 and the third only
    // the longer sound. The next pull gets its last frame, then silence.
    EXPECT_EQ(pull(mixer, 3), (std::vector<float>{0.5f, 0.5f, 0.25f}));
    EXPECT_EQ(pull(mixer, 3), (std::vector<float>{0.25f, 0.0f, 0.0f}));
    EXPECT_EQ(mixer.playingCount(), 0U);
}

TEST(Mixer, WritesTheSameMixToEveryChannel) {
    audio::Mixer mixer(kRate);
    mixer.play(constant(0.5f, 2));
    // Three frames of two channels are six interleaved values, each frame's value written twice.
    EXPECT_EQ(pull(mixer, 3, 2), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f}));
}

TEST(Mixer, NeverLeavesFullScaleHoweverManySoundsPileUp) {
    audio::Mixer mixer(kRate);
    // Five sounds at 0.7 and five at 0.9 would add up to 8. All last exactly the 64 frames pulled
    // below, so the quiet sound played afterwards is alone.
    for (int i = 0; i < 10; ++i)
        mixer.play(constant(i % 2 ? 0.9f : 0.7f, 64));
    float previous = 0.0f;
    const std::vector<float> out = pull(mixer, 64);
    for (const float s : out) {
        EXPECT_LE(s, 1.0f);
        previous = s;
    }
    EXPECT_GT(previous, 0.95f) << "limited, not silenced";
    // Quiet mixes pass unchanged.
    mixer.play(constant(0.3f, 1));
    EXPECT_EQ(pull(mixer, 1), (std::vector<float>{0.3f}));
}

TEST(Mixer, KeepsTheNewestSoundsWhenTooManyPlay) {
    audio::Mixer mixer(kRate);
    for (std::size_t i = 0; i < audio::Mixer::kMaxVoices; ++i)
        mixer.play(constant(0.01f, 100));
    mixer.play(constant(0.02f, 1));  // replaces the oldest
    EXPECT_EQ(mixer.playingCount(), audio::Mixer::kMaxVoices);
    const std::vector<float> out = pull(mixer, 2);
    // The newest sound lasts one frame, so it counts in the first sum and is gone from the second.
    EXPECT_NEAR(out[0], 0.01f * (audio::Mixer::kMaxVoices - 1) + 0.02f, 1e-6);
    EXPECT_NEAR(out[1], 0.01f * (audio::Mixer::kMaxVoices - 1), 1e-6);
}

TEST(Mixer, MutedItWritesSilenceAndForgetsWhatPlayed) {
    audio::Mixer mixer(kRate);
    mixer.play(constant(0.5f, 8));
    mixer.setMuted(true);
    mixer.play(constant(0.5f, 8));
    // Both the sound playing before the mute and the one started during it must be lost.
    EXPECT_EQ(pull(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    mixer.setMuted(false);
    EXPECT_EQ(pull(mixer, 2), (std::vector<float>{0.0f, 0.0f})) << "no stale sound resumes";
    mixer.play(constant(0.5f, 1));
    EXPECT_EQ(pull(mixer, 1), (std::vector<float>{0.5f}));
}

TEST(Mixer, RefusesSoundsAndBuffersItCannotServe) {
    audio::Mixer mixer(kRate);
    EXPECT_THROW(mixer.play(constant(0.5f, 8, 44100)), std::invalid_argument);
    // Five values cannot be divided into whole frames of two channels.
    std::vector<float> odd(5);
    EXPECT_THROW(mixer.mix(odd, 2), std::invalid_argument);
    EXPECT_THROW(mixer.mix(odd, 0), std::invalid_argument);
}

TEST(Mixer, PlaysTheBanksEffectsAtTheirOwnRate) {
    const audio::SoundBank bank(kRate);
    audio::Mixer mixer(kRate);
    mixer.play(bank[audio::SoundEffect::Landing]);
    const std::vector<float> out = pull(mixer, bank[audio::SoundEffect::Landing]->samples.size());
    // Exact equality holds because a lone sound at the default volume passes through the mix
    // unaltered.
    EXPECT_EQ(out, bank[audio::SoundEffect::Landing]->samples);
}

}  // namespace
