// What each kind of tween does to its target.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "TweenFixture.h"

namespace tweentest {
namespace {

// Runs tweens on scene objects in a test world, steps the world by hand and compares what each
// tween wrote with values worked out from its ease. Most checks sit halfway through a tween and at
// its end, so both the curve and the final write are covered. No frame runs by itself: a tween
// advances only when a test calls runFrame or frames. Comparisons with EXPECT_EQ demand the exact
// end value, while expectNear leaves room for float rounding.
Quat yaw(float degrees) {
    return Quat::fromEulerDegrees({0, degrees, 0});
}

TEST_F(TweenTest, AMoveWithoutAnEaseFollowsOutQuadToTheWorldPosition) {
    SceneObject& parent = object("parent", {10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& child = world.createObject("child", &parent);
    // The child starts at its parent's world position (10, 0, 0), so the way to go is (4, 4, 0),
    // and three quarters of it ends at (13, 3, 0).
    Tween t = tweens::move(child, {14, 4, 0}, 1.0f);
    world.runFrame(0.5f);
    expectNear(child.transform().position(), {13, 3, 0});  // OutQuad(0.5) = 0.75
    world.runFrame(0.5f);
    expectNear(child.transform().position(), {14, 4, 0}, 1e-6f);
    // The target is a world position: (4, 4, 0) away from the parent, divided by the parent's
    // scale of 2, gives this local position.
    expectNear(child.transform().localPosition(), {2, 2, 0}, 1e-6f);
    EXPECT_TRUE(t.isComplete());
}

TEST_F(TweenTest, SnappingMovesInWholeUnits) {
    SceneObject& o = object("o");
    tweens::move(o, {10, 0, 0}, 1.0f, true).setEase(Ease::Linear);
    // Linear progress of 0.33 over 10 units is 3.3, which snapping turns into 3.
    world.runFrame(0.33f);
    EXPECT_EQ(o.transform().position(), (Vec3{3, 0, 0}));
}

TEST_F(TweenTest, AHeightMoveLeavesTheOtherAxesToOthers) {
    SceneObject& o = object("o", {1, 0, 2});
    tweens::moveY(o, 4.0f, 1.0f).setEase(Ease::Linear);
    world.runFrame(0.5f);
    expectNear(o.transform().position(), {1, 2, 2});
    // Something else moves x and z in mid-tween. The tween must write y alone, or the last frame
    // would pull them back to 1 and 2.
    o.transform().setPosition({7, 2, 8});
    world.runFrame(0.5f);
    EXPECT_EQ(o.transform().position(), (Vec3{7, 4, 8}));
}

TEST_F(TweenTest, AJumpHopsAboveAnEasedStraightPath) {
    struct Case {
        int hops;
        float at;
        Vec3 expected;
    };
    // From (0, 0, 0) to (4, 0, 8), power 2, linear ease: the hops follow time.
    const Case cases[] = {
        {1, 0.25f, {1, 1.5f, 2}}, {1, 0.5f, {2, 2, 4}}, {2, 0.25f, {1, 2, 2}},
        {2, 0.5f, {2, 0, 4}},     {1, 1.0f, {4, 0, 8}},
    };
    // The heights fit 4 * power * u * (1 - u), with u the progress inside the current hop. One hop
    // at 0.25 gives 4 * 2 * 0.25 * 0.75 = 1.5; of two hops, the first is then at its middle, which
    // gives the full 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hops << " hops at " << c.at);
        SceneObject& o = object("o");
        tweens::jump(o, {4, 0, 8}, 2.0f, c.hops, 1.0f).setEase(Ease::Linear);
        world.runFrame(c.at);
        expectNear(o.transform().position(), c.expected);
    }
    SceneObject& eased = object("eased", {0, 1, 0});
    tweens::jump(eased, {4, 3, 0}, 2.0f, 1, 1.0f);  // OutQuad for x, z and the base height
    world.runFrame(0.5f);
    // The base height is eased, 1 + 2 * 0.75, but the hop follows plain time and so stands at its
    // full 2 at half time. A hop driven by the eased 0.75 would only add 1.5.
    expectNear(eased.transform().position(), {3, 1 + 2 * 0.75f + 2, 0});
}

TEST_F(TweenTest, ARotationTakesTheShortestWay) {
    SceneObject& o = object("o");
    o.transform().setRotation(yaw(350.0f));
    // From 350 to 10 degrees the short way is 20 degrees through 0; interpolating the plain
    // numbers would turn 340 degrees backwards.
    Tween t = tweens::rotate(o, {0, 10, 0}, 1.0f).setEase(Ease::Linear);
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.runFrame(kFrame);
        largest = std::max(largest, platform::angleBetween(o.transform().rotation(), yaw(0.0f)));
        // Frame 30 of 60 is half time, where the short way passes through 0.
        if (i == 29) {
            EXPECT_LT(platform::angleBetween(o.transform().rotation(), yaw(0.0f)), 0.01f);
        }
    }
    EXPECT_LE(largest, 10.01f);  // never further from 0° than either end
    EXPECT_TRUE(t.isComplete());
    EXPECT_LT(platform::angleBetween(o.transform().rotation(), yaw(10.0f)), 1e-3f);
}

TEST_F(TweenTest, AScaleTweenDrivesTheLocalScale) {
    SceneObject& parent = object("parent");
    parent.transform().setLocalScale({3, 3, 3});
    SceneObject& child = world.createObject("child", &parent);
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, so the axes go from 1 to 1 - 0.125, 1 + 0.125
    // and 1 + 3 * 0.125. The parent's scale of 3 plays no part.
    tweens::scale(child, {0, 2, 4}, 1.0f).setEase(Ease::InOutQuad);
    world.runFrame(0.25f);
    expectNear(child.transform().localScale(), {0.875f, 1.125f, 1.375f});
    world.runFrame(0.75f);
    EXPECT_EQ(child.transform().localScale(), (Vec3{0, 2, 4}));
}

TEST_F(TweenTest, APositionShakeStaysWithinItsStrengthFadesAndEndsExactlyAtRest) {
    const Vec3 rest{0.3f, 1.7f, -2.1f};
    SceneObject& o = object("o", rest);
    tweens::shakePosition(o, 1.0f, 0.5f, 10, 90.0f).setEase(Ease::Linear);
    float early = 0.0f;
    float late = 0.0f;
    // Stops one frame before the end, so that the return to rest can be checked apart from the
    // shaking.
    for (int i = 0; i < 59; ++i) {
        world.runFrame(kFrame);
        const float away = platform::length(o.transform().localPosition() - rest);
        EXPECT_LE(away, 0.5f + 1e-5f);
        // The first 15 frames are compared with the last 15 of this loop to show the fading.
        if (i < 15) early = std::max(early, away);
        if (i >= 44) late = std::max(late, away);
    }
    // Without a lower bound, a shake that hardly moves would pass the limit above.
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(late, early / 2);
    world.runFrame(kFrame);
    EXPECT_EQ(o.transform().localPosition(), rest);
}

TEST_F(TweenTest, ASnappingShakeWritesWholeUnitsAndAScaleShakeEndsAtItsStartScale) {
    SceneObject& o = object("o", {1, 2, 3});
    o.transform().setLocalScale({1.5f, 1.5f, 1.5f});
    tweens::shakePosition(o, 0.5f, 3.0f, 10, 90.0f, true, false);
    tweens::shakeScale(o, 0.5f, 0.3f, 10, 50.0f);
    bool scaleMoved = false;
    for (int i = 0; i < 29; ++i) {
        world.runFrame(kFrame);
        const Vec3 p = o.transform().localPosition();
        EXPECT_EQ(p, (Vec3{std::round(p.x), std::round(p.y), std::round(p.z)}));
        // Remembers whether any frame changed the scale, since a single frame could happen to land
        // near the start value.
        scaleMoved = scaleMoved || o.transform().localScale() != Vec3{1.5f, 1.5f, 1.5f};
    }
    EXPECT_TRUE(scaleMoved);
    world.runFrame(kFrame);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(o.transform().localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
}

// Shakes draw from the tween system's own stream: repeatable, and the game's draws from the
// world's generator stay what they would have been.
TEST(TweenShakeRandomTest, ShakesAreRepeatableAndLeaveTheWorldsDrawsAlone) {
    // Returns the path of one shake in a world of its own. Seed 0 means the tween system keeps its
    // default seed; draws, when given, receives three values taken from the world's generator
    // after the shaking.
    const auto run = [](std::uint64_t seed, std::vector<float>* draws) {
        World w;
        if (seed != 0) w.tweens().seed(seed);
        SceneObject& o = w.createObject("o");
        tweens::shakePosition(o, 0.5f, 1.0f);
        std::vector<Vec3> path;
        for (int i = 0; i < 10; ++i) {
            w.runFrame(kFrame);
            path.push_back(o.transform().localPosition());
        }
        if (draws) {
            for (int i = 0; i < 3; ++i)
                draws->push_back(w.random().unit());
        }
        return path;
    };
    std::vector<float> afterShakes;
    EXPECT_EQ(run(0, &afterShakes), run(0, nullptr));
    EXPECT_NE(run(0, nullptr), run(42, nullptr));

    // A world without any shake gives the reference: had the shakes used the world's generator,
    // its next three values would differ.
    World fresh;
    std::vector<float> untouched;
    for (int i = 0; i < 3; ++i)
        untouched.push_back(fresh.random().unit());
    EXPECT_EQ(afterShakes, untouched);
}

TEST_F(TweenTest, AnIntegerTweenCountsFromWhatItReadsAtItsStartToExactlyItsEnd) {
    std::int32_t shown = 0;
    std::vector<std::int32_t> label;
    Tween count = tweens::integer(
        world, [&] { return shown; }, [&](std::int32_t v) { shown = v; }, 350, 0.5f);
    // The callback runs after the setter, so it records the value just written.
    count.onUpdate([&] { label.push_back(shown); });
    shown = 250;  // read when the tween starts, not when it is made
    frames(29);
    ASSERT_EQ(label.size(), 29u);
    EXPECT_GT(label.front(), 250);
    // Index 14 is the 15th of 30 frames: 250 + 100 * 0.75 = 325.
    EXPECT_EQ(label[14], 325);  // halfway in time, OutQuad: three quarters of the way
    EXPECT_TRUE(std::is_sorted(label.begin(), label.end()));
    // The end value may show up one frame early: at 29/30 OutQuad gives about 349.9, which rounds
    // to 350.
    EXPECT_LE(label.back(), 350);
    EXPECT_TRUE(count.isPlaying());
    frames(1);
    ASSERT_EQ(label.size(), 30u);
    EXPECT_EQ(label.back(), 350);
    EXPECT_TRUE(count.isComplete());
    frames(5);
    EXPECT_EQ(label.size(), 30u);
}

TEST_F(TweenTest, AnIntegerTweenRoundsAndCountsDownAcrossTheWholeRange) {
    std::int32_t value = 0;
    std::vector<std::int32_t> seen;
    tweens::integer(
        world, [&] { return value; }, [&](std::int32_t v) { seen.push_back(value = v); }, INT32_MIN,
        1.0f)
        .setEase(Ease::Linear);
    // Becomes the start value. The span down to INT32_MIN is 2^32 - 1, too large for a 32-bit
    // difference, and its middle is -0.5.
    value = INT32_MAX;
    world.runFrame(0.5f);
    world.runFrame(0.5f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0, 256);  // float progress: a few ulps of a 2^32 span
    EXPECT_EQ(seen[1], INT32_MIN);
}

}  // namespace
}  // namespace tweentest
