/*
 * Gives each tween test its own world, steps it by a fixed frame time and collects callback labels
 * in one log whose order the tests compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace tweentest {

using platform::Ease;
using platform::Quat;
using platform::SceneObject;
using platform::Sequence;
using platform::Tween;
using platform::Vec3;
using platform::World;
namespace tweens = platform::tweens;

// Durations in the tests are chosen as whole numbers of these steps: 0.1 s is 6 frames.
inline constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    // An exception in a callback then fails the test; a test about logged errors turns this off
    // itself.
    void SetUp() override { world.setRethrowErrors(true); }

    SceneObject& object(const std::string& name, Vec3 position = {}) {
        SceneObject& o = world.createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    void frames(int count, float step = kFrame) {
        for (int i = 0; i < count; ++i)
            world.runFrame(step);
    }
    // Records "<label>" when run; for checking the order of callbacks.
    std::function<void()> note(std::string label) {
        // Captures the fixture, so the callback may run only while the test object lives.
        return [this, label] { log.push_back(label); };
    }

    World world;
    std::vector<std::string> log;
};

// For values reached by summing float steps; end values are compared exactly instead.
inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

}  // namespace tweentest
