/*
 * Checks the sprites that addParticles makes for an effect at the world's present time. The tests
 * set up effects, run the world's clock forward and count or compare what comes back. An effect is
 * only read when its sprites are made, so asking twice gives the same answer. Where an emitter has
 * been is not part of the effect: EmitterTrails remembers it, and has to be told in every frame.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "render/ParticleSim.h"

namespace {

using platform::ParticleEffect;

class ParticleSimTest : public ::testing::Test {
protected:
    ParticleEffect& effect(float rate, float lifetime) {
        auto& e = world.createObject("Effect").addComponent<ParticleEffect>();
        e.rate = rate;
        e.lifetime = lifetime;
        return e;
    }
    std::vector<render::Sprite> sprites(const ParticleEffect& e) {
        std::vector<render::Sprite> out;
        // Every effect gets the same place here, so equal effects can be compared sprite by
        // sprite; its y is 0, which the checks of height rely on.
        render::addParticles(e, {1, 0, 1}, 1.0f, out);
        return out;
    }
    platform::World world;
};

TEST_F(ParticleSimTest, ShowsTheParticlesEmittedWithinOneLifetimeOfPlay) {
    ParticleEffect& e = effect(10.0f, 0.5f);  // plays on start
    EXPECT_EQ(sprites(e).size(), 1u) << "the first particle leaves at once";
    // At 1.0 s those from 0.6 to 1.0 s are left, which makes five; the one from 0.5 s has just
    // reached its lifetime.
    world.runFor(1.0f, 0.05f);
    // Emitted at 0.0, 0.1, ... 1.0 s; alive: those younger than 0.5 s.
    EXPECT_EQ(sprites(e).size(), 5u);
    for (const render::Sprite& s : sprites(e)) {
        EXPECT_GT(s.color.a, 0.0f);
        EXPECT_LE(s.color.a, 1.0f);
        EXPECT_GT(s.position.y, 0.0f) << "dust rises from its emitter";
    }
    e.stop();
    EXPECT_TRUE(sprites(e).empty());
}

TEST_F(ParticleSimTest, TheSameStateGivesTheSameParticlesAndTheCountIsBounded) {
    ParticleEffect& a = effect(60.0f, 0.5f);
    ParticleEffect& b = effect(60.0f, 0.5f);
    world.runFor(0.3f);
    // Equal settings and an equal start must give equal sprites, so the scatter of the particles
    // can't come from a random generator that runs on between calls.
    EXPECT_EQ(sprites(a), sprites(b));
    ParticleEffect& flood = effect(1e6f, 10.0f);
    // A rate of a million for 0.1 s asks for about 100000 particles, far more than the cap lets
    // through.
    world.runFor(0.1f);
    EXPECT_EQ(sprites(flood).size(), static_cast<std::size_t>(render::kMaxParticlesPerEffect));
    flood.rate = 0.0f;
    EXPECT_TRUE(sprites(flood).empty()) << "no rate, no particles";
}

TEST_F(ParticleSimTest, ABurstEmitsForItsDurationAndConfettiFalls) {
    ParticleEffect& burst = effect(100.0f, 1.0f);
    burst.duration = 0.1f;
    world.runFor(0.5f, 0.05f);
    EXPECT_EQ(sprites(burst).size(), 10u) << "emitted at 0.00 ... 0.09 s, all still alive";
    // The last particle left at 0.09 s and lives for 1 s, so by 1.5 s it is gone too.
    world.runFor(1.0f, 0.05f);
    EXPECT_TRUE(sprites(burst).empty()) << "and none since";

    ParticleEffect& confetti = effect(10.0f, 2.0f);
    confetti.style = platform::ParticleStyle::Confetti;
    confetti.color = {0.9f, 0.2f, 0.3f, 1.0f};
    world.runFor(1.0f, 0.05f);
    // The sprites come oldest first, which the comparisons of front and back below depend on.
    const std::vector<render::Sprite> flakes = sprites(confetti);
    ASSERT_GE(flakes.size(), 2u);
    EXPECT_LT(flakes.front().position.y, flakes.back().position.y) << "the oldest fell farthest";
    EXPECT_LT(flakes.front().position.y, 0.0f);
    EXPECT_NE(flakes.front().color, flakes.back().color) << "flakes of many hues";
}

TEST_F(ParticleSimTest, ATrailStaysWhereItWasEmittedWhileItsEmitterMovesOn) {
    ParticleEffect& e = effect(10.0f, 1.0f);
    render::EmitterTrails trails;
    // The emitter glides along x at 2 units a second, the trails recorded every frame.
    for (int frame = 0; frame < 10; ++frame) {
        e.transform().setPosition({0.2f * static_cast<float>(frame), 0, 0});
        // Recorded before the frame runs, so that the place is stored with the time at which the
        // emitter stood there.
        trails.record(world);
        world.runFrame(0.1f);
    }
    e.transform().setPosition({2.0f, 0, 0});
    trails.record(world);
    std::vector<render::Sprite> left, followed;
    render::addParticles(e, e.transform().position(), 1.0f, left, &trails);
    render::addParticles(e, e.transform().position(), 1.0f, followed);
    // Both lists hold the same particles in the same order, so subtracting one from the other
    // leaves just the effect of the trail. The oldest one alive left at 0.1 s from x = 0.2, which
    // is 1.8 behind the emitter at 2.0.
    ASSERT_EQ(left.size(), followed.size());
    ASSERT_GE(left.size(), 9u);
    // The oldest particle left from near the start; without trails it would be at the
    // emitter like the rest.
    EXPECT_NEAR(left.front().position.x - followed.front().position.x, -1.8f, 0.25f);
    EXPECT_NEAR(left.back().position.x, followed.back().position.x, 1e-4f) << "the newest";

    // The old path began at x = 0, so a particle placed by it could show up well short of the
    // emitter, which stays at 2.0 from here on.
    e.play();  // a new play forgets where the old one went
    trails.record(world);
    world.runFrame(0.1f);
    std::vector<render::Sprite> fresh;
    render::addParticles(e, e.transform().position(), 1.0f, fresh, &trails);
    for (const render::Sprite& s : fresh)
        EXPECT_GT(s.position.x, 1.0f);
    e.stop();
    // Recording is also what drops a stopped effect, so the trails don't pile up for effects that
    // no longer play.
    trails.record(world);
    EXPECT_EQ(trails.trackedEffects(), 0u);
}

}  // namespace
