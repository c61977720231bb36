/*
 * Feeds a CameraBrain a live camera and a clock value picked by the test, and checks the pose it
 * returns. The fixture makes cameras in a world whose frames are not run, so a camera moves only
 * where a test moves it. The brain carries the pose it last showed and the blend under way from
 * one update to the next, so the order and the times of the updates within a test are part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "render/CameraBrain.h"

namespace {

using platform::Vec3;
using platform::VirtualCamera;
using render::CameraBrain;

class CameraBrainTest : public ::testing::Test {
protected:
    VirtualCamera& camera(const char* name, Vec3 position, float fov = 50.0f) {
        auto& cam = world.createObject(name).addComponent<VirtualCamera>();
        cam.transform().setPosition(position);
        cam.lens.fieldOfView = fov;
        return cam;
    }
    // Dereferences the optional unchecked, so a camera must have been shown before null is passed
    // here.
    Vec3 at(const VirtualCamera* live, double now) { return brain.update(live, now)->position; }

    platform::World world;
    CameraBrain brain;  // 0.8 s, InOutQuad
};

TEST_F(CameraBrainTest, CutsToTheFirstCameraItSees) {
    EXPECT_FALSE(brain.update(nullptr, 0.0).has_value()) << "nothing live, nothing shown yet";
    VirtualCamera& a = camera("A", {1, 2, 3});
    EXPECT_EQ(at(&a, 0.1), (Vec3{1, 2, 3}));
    EXPECT_FALSE(brain.blending(0.1));
}

TEST_F(CameraBrainTest, BlendsToANewlyLiveCameraWithTheEaseAndEndsOnIt) {
    VirtualCamera& a = camera("A", {0, 0, 0}, 40.0f);
    VirtualCamera& b = camera("B", {10, 0, 0}, 60.0f);
    at(&a, 1.0);
    EXPECT_EQ(at(&b, 1.0), (Vec3{0, 0, 0})) << "the blend starts where the view stands";
    EXPECT_TRUE(brain.blending(1.2));
    // 0.2 s of 0.8 s is a quarter of the blend: 2 * 0.25 * 0.25 = 0.125 of the way from 0 to 10.
    EXPECT_NEAR(at(&b, 1.2).x, 10.0f * 0.125f, 1e-4f) << "InOutQuad at a quarter: 2t^2";
    const auto halfway = brain.update(&b, 1.4);
    EXPECT_NEAR(halfway->position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(halfway->lens.fieldOfView, 50.0f, 1e-4f) << "the lens blends too";
    EXPECT_EQ(at(&b, 1.8), (Vec3{10, 0, 0}));
    EXPECT_FALSE(brain.blending(1.8));
}

TEST_F(CameraBrainTest, FollowsTheNewCameraWhileBlendingAndAChangeMidBlendStartsFromTheView) {
    VirtualCamera& a = camera("A", {0, 0, 0});
    VirtualCamera& b = camera("B", {10, 0, 0});
    at(&a, 0.0);
    at(&b, 0.0);
    b.transform().setPosition({20, 0, 0});  // a shake or a glide of the live camera
    // Half of the way from 0 to B's present place at 20; a target fixed when the blend began would
    // give 5.
    EXPECT_NEAR(at(&b, 0.4).x, 10.0f, 1e-4f);
    EXPECT_NEAR(at(&a, 0.4).x, 10.0f, 1e-4f) << "back to A: from the pose shown, not from B";
    // The second blend began at 0.4 from x = 10, so 0.4 s later it is halfway to A at 0.
    EXPECT_NEAR(at(&a, 0.8).x, 5.0f, 1e-4f);
}

TEST_F(CameraBrainTest, CutsWhenTheClockRunsBackOrTheBlendTimeIsZero) {
    VirtualCamera& a = camera("A", {0, 0, 0});
    VirtualCamera& b = camera("B", {10, 0, 0});
    at(&a, 5.0);
    EXPECT_EQ(at(&b, 0.0), (Vec3{10, 0, 0})) << "a new world's clock";
    brain.blendSeconds = 0.0f;
    EXPECT_EQ(at(&a, 0.5), (Vec3{0, 0, 0}));
}

TEST_F(CameraBrainTest, KeepsTheLastPoseWhileNoCameraIsLiveAndPeekChangesNothing) {
    VirtualCamera& a = camera("A", {0, 0, 0});
    VirtualCamera& b = camera("B", {10, 0, 0});
    at(&a, 0.0);
    EXPECT_EQ(at(nullptr, 0.5), (Vec3{0, 0, 0}));
    EXPECT_NEAR(brain.peek(&b, 0.9)->position.x, 0.0f, 1e-4f) << "peek would start the blend";
    EXPECT_FALSE(brain.blending(0.9)) << "but it did not";
    // The brain has to go on from the pose it kept, as A can no longer be read; a cut would show x
    // = 10 at once.
    world.destroyImmediate(a.object());
    EXPECT_EQ(at(&b, 1.0), (Vec3{0, 0, 0})) << "a destroyed camera's successor is blended to";
}

}  // namespace
