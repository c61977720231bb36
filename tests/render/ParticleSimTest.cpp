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
        render::addParticles(e, {1, 0, 1}, 1.0f, out);
        return out;
    }
    platform::World world;
};

TEST_F(ParticleSimTest, ShowsTheParticlesEmittedWithinOneLifetimeOfPlay) {
    ParticleEffect& e = effect(10.0f, 0.5f);  // plays on start
    EXPECT_EQ(sprites(e).size(), 1u) << "the first particle leaves at once";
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
    EXPECT_EQ(sprites(a), sprites(b));
    ParticleEffect& flood = effect(1e6f, 10.0f);
    world.runFor(0.1f);
    EXPECT_EQ(sprites(flood).size(), static_cast<std::size_t>(render::kMaxParticlesPerEffect));
    flood.rate = 0.0f;
    EXPECT_TRUE(sprites(flood).empty()) << "no rate, no particles";
}

}  // namespace
