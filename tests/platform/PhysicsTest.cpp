/*
 * Casts rays into small worlds of boxes and checks which box is hit first and how far away. Each
 * test gets a fresh world, fills it through box() or by hand, then asks world.physics() directly
 * or through hitName(). Together the tests fix which colliders count (enabled, on an active
 * object, in the world, not being destroyed) and where their faces lie after position, rotation,
 * scale, parent and offset are applied. Most expected distances are the gap from the origin of the
 * ray to the near face, so half the box's size is taken off the distance to its centre.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace {

using platform::BoxCollider;
using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

constexpr float kTolerance = 1e-4f;

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << actual << " vs " << expected;
}

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { world.setRethrowErrors(true); }

    // A unit box (unless sized otherwise) standing at `position`.
    BoxCollider& box(const std::string& name, Vec3 position, Vec3 size = Vec3::one(),
                     const std::string& tag = "Untagged") {
        SceneObject& object = world.createObject(name);
        object.setTag(tag);
        object.transform().setPosition(position);
        BoxCollider& collider = object.addComponent<BoxCollider>();
        collider.size = size;
        return collider;
    }

    // Turns a miss into the text "nothing", so hits and misses can be compared in one expectation.
    // No object in these tests may have that name.
    std::string hitName(Vec3 origin, Vec3 direction) const {
        const auto hit = world.physics().raycast(origin, direction);
        return hit ? hit->object->name() : "nothing";
    }

    platform::World world;
};

// The nearest box is neither the first nor the last one created, so taking either of those would
// fail. Its front face is at 5 - 0.5 = 4.5.
TEST_F(PhysicsTest, TheNearestHitWinsWhateverTheOrderOfTheColliders) {
    box("far", {0, 0, 15});
    BoxCollider& near = box("near", {0, 0, 5}, Vec3::one(), "Building");
    box("middle", {0, 0, 10});
    box("behind", {0, 0, -5});

    const auto hit = world.physics().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, near.object().handle());
    EXPECT_EQ(hit->collider, platform::Handle<BoxCollider>(&near));
    EXPECT_EQ(hit->tag, "Building");
    EXPECT_NEAR(hit->distance, 4.5f, kTolerance);
    expectNear(hit->point, {0, 0, 4.5f});

    // Seen from the other end, "far" is the nearest: its face at 15.5 is 4.5 away from 20.
    EXPECT_EQ(hitName({0, 0, 20}, {0, 0, -1}), "far");
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, -1}), "behind");
    EXPECT_EQ(hitName({0, 2, 0}, {0, 0, 1}), "nothing") << "passes above every box";
}

// With a direction of length 10, the ray parameter at the face is 0.45; the distance reported must
// still be 4.5.
TEST_F(PhysicsTest, TheDistanceIsInWorldUnitsForADirectionThatIsNotNormalised) {
    box("target", {0, 0, 5});
    const auto hit = world.physics().raycast({0, 0, 0}, {0, 0, 10});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 4.5f, kTolerance);
    expectNear(hit->point, {0, 0, 4.5f});
}

TEST_F(PhysicsTest, ADisabledColliderIsNeverHit) {
    BoxCollider& near = box("near", {0, 0, 5});
    box("far", {0, 0, 10});

    near.setEnabled(false);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "far");
    near.setEnabled(true);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "near");

    near.object().setActive(false);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "far") << "a collider on an inactive object";
    near.object().setActive(true);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "near");

    world.destroy(near.object());
    // Finishes the frame, so this covers a collider that is really gone. The next test covers the
    // time between destroy() and the end of the frame.
    world.runFrame(0.1f);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "far") << "a destroyed collider";
}

// A level built in the frame its predecessor is let go stands where the old one stood: its
// probes must find its own cells, not the old ones, which go only at the end of the frame.
TEST_F(PhysicsTest, AColliderOnItsWayOutIsNotHitBeforeTheFrameEnds) {
    SceneObject& oldLevel = world.createObject("old level");
    BoxCollider& oldCell = box("old cell", {0, 0, 5});
    oldCell.object().setParent(&oldLevel);
    BoxCollider& newCell = box("new cell", {0, 0, 5});
    ASSERT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "old cell") << "the first of two equal hits";

    // No frame is run from here on, so the old cell must drop out of the probes as soon as its
    // parent is marked for destruction.
    world.destroy(oldLevel);
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "new cell") << "a child of a destroyed object";
    world.destroy(newCell.object());
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "nothing") << "a destroyed object itself";
}

// Probes keep each box's world placement between changes; any change must be seen.
TEST_F(PhysicsTest, ABoxIsHitWhereItIsNowAfterEveryKindOfChange) {
    SceneObject& holder = world.createObject("holder");
    BoxCollider& b = box("box", {0, 0, 5});
    // Gives -1 for a miss, which no real hit can return because distances are not negative.
    const auto distance = [this] {
        const auto hit = world.physics().raycast({0, 0, 0}, {0, 0, 1});
        return hit ? hit->distance : -1.0f;
    };
    // The steps add up: each one changes the scene the previous steps left behind, so their order
    // matters and a new step shifts the distances after it.
    struct Step {
        const char* change;
        std::function<void()> apply;
        float distance;
    };
    const std::vector<Step> steps{
        {"as placed", [] {}, 4.5f},
        {"moved",
         [&] {
             b.transform().setPosition({0, 0, 8});
         },
         7.5f},
        {"grown",
         [&] {
             b.size = {1, 1, 3};
         },
         6.5f},
        {"offset",
         [&] {
             b.center = {0, 0, -1};
         },
         5.5f},
        {"under a parent", [&] { b.object().setParent(&holder); }, 5.5f},
        {"with its parent moved",
         [&] {
             holder.transform().setLocalPosition({0, 0, 2});
         },
         7.5f},
        {"with its parent scaled",
         [&] {
             // The parent's scale stretches position, offset and size alike: the box's centre is
             // at 2 + 2 * (8 - 1) = 16 and its half length is 3, so the face is at 13.
             holder.transform().setLocalScale({1, 1, 2});
         },
         13.0f},
        {"turned away",
         [&] {
             // The box now spans x from 4.5 to 5.5, and the ray along x = 0 misses it.
             holder.transform().setLocalPosition({5, 0, 0});
         },
         -1.0f},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_NEAR(distance(), step.distance, kTolerance) << step.change;
    }
}

// The ray runs through the origin, where the template's box would be hit if it belonged to the
// world.
TEST_F(PhysicsTest, AColliderOnADetachedTemplateIsNeverHit) {
    auto templateTree = SceneObject::createDetached("template");
    templateTree->addComponent<BoxCollider>();
    EXPECT_EQ(hitName({0, 0, -5}, {0, 0, 1}), "nothing");
}

// The first box spans -1 to 1 on each axis, so both inner rays leave through a face without
// counting it. A ray can therefore start inside an object's own box and find what lies beyond.
TEST_F(PhysicsTest, ARayStartingInsideABoxDoesNotHitThatBox) {
    box("own", {0, 0, 0}, {2, 2, 2});
    box("next", {0, 0, 5});
    EXPECT_EQ(hitName({0, 0, 0}, {0, 0, 1}), "next");
    EXPECT_EQ(hitName({0.5f, 0.5f, 0.5f}, {0, 0, -1}), "nothing");
    EXPECT_EQ(hitName({0, 0, -5}, {0, 0, 1}), "own") << "from outside it is hit";
}

TEST_F(PhysicsTest, ARotatedBoxIsHitWhereItsRotatedExtentIs) {
    // 4 long on its own x axis; turned a quarter about y it lies along the world's z axis.
    BoxCollider& plank = box("plank", {0, 0, 0}, {4, 1, 1});
    // Unturned, the plank reaches only 0.5 along z, so a ray at z = 1.5 passes beside it.
    EXPECT_EQ(hitName({-10, 0, 1.5f}, {1, 0, 0}), "nothing");

    plank.transform().setRotation(Quat::angleAxis(90, Vec3::up()));
    const auto hit = world.physics().raycast({-10, 0, 1.5f}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    // Turned, it reaches 2 along z and 0.5 along x. The ray from x = -10 meets it at -0.5, and the
    // one from z = -10 meets it at -2.
    EXPECT_NEAR(hit->distance, 9.5f, kTolerance);
    EXPECT_EQ(hitName({0, 0, -10}, {0, 0, 1}), "plank");
    EXPECT_NEAR(world.physics().raycast({0, 0, -10}, {0, 0, 1})->distance, 8.0f, kTolerance);
}

TEST_F(PhysicsTest, AScaledBoxIsHitWhereItsScaledExtentIs) {
    BoxCollider& column = box("column", {0, 0, 0});
    EXPECT_EQ(hitName({-10, 0, 1.2f}, {1, 0, 0}), "nothing");

    // Half the depth grows from 0.5 to 1.5, which takes in the ray at z = 1.2.
    column.transform().setLocalScale({1, 1, 3});
    EXPECT_EQ(hitName({-10, 0, 1.2f}, {1, 0, 0}), "column");

    // Scale inherited from a parent counts too; a negative scale is a mirror, not a hole.
    SceneObject& parent = world.createObject("parent");
    parent.transform().setLocalScale({-2, 2, 2});
    SceneObject& child = world.createObject("child", &parent);
    child.transform().setLocalPosition({0, 0, 10});
    child.addComponent<BoxCollider>();
    const auto hit = world.physics().raycast({0, 0, 40}, {0, 0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "child");
    // The child's centre is at 2 * 10 = 20 and its half size is 2 * 0.5 = 1, so the ray coming
    // from 40 meets the face at 21.
    EXPECT_NEAR(hit->distance, 40.0f - 21.0f, kTolerance);
}

TEST_F(PhysicsTest, TheColliderCentreIsAnOffsetInTheObjectsOwnFrame) {
    BoxCollider& offset = box("offset", {0, 0, 0});
    offset.center = {0, 0, 2};
    offset.transform().setRotation(Quat::angleAxis(90, Vec3::up()));
    // Turned a quarter to the right, the object's forward offset points along world +x.
    const auto hit = world.physics().raycast({2, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 9.5f, kTolerance);
    // The box spans x from 1.5 to 2.5, so nothing is left at the object's own position.
    EXPECT_EQ(hitName({0, 10, 0}, {0, -1, 0}), "nothing");
}

// A zero vector cannot be normalised, so the answer has to be no hit, both from inside a box and
// from the open space between two.
TEST_F(PhysicsTest, AZeroDirectionHitsNothing) {
    box("around", {0, 0, 0}, {10, 10, 10});
    box("beside", {0, 0, 20});
    EXPECT_FALSE(world.physics().raycast({0, 0, 0}, {0, 0, 0}).has_value());
    EXPECT_FALSE(world.physics().raycast({0, 0, 18}, {0, 0, 0}).has_value());
}

}  // namespace
