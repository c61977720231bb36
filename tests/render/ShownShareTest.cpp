// The share of a group of objects that shows, counted from flat ID colours drawn with depth:
// a tall box in front hides most of a low one behind it, and nothing once it stands aside.

#include <gtest/gtest.h>

#include <memory>

#include "headless/EglContext.h"
#include "platform/Renderer.h"
#include "platform/World.h"
#include "render/CameraPose.h"
#include "render/ShownShare.h"
#include "render/gl/IdPass.h"

namespace {

using platform::Vec3;

class ShownShareTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context = std::make_unique<headless::EglContext>();
        pass = std::make_unique<render::gl::IdPass>();
    }
    static void TearDownTestSuite() {
        pass.reset();
        context.reset();
    }

    void SetUp() override {
        auto& camera = world.createObject("Camera").addComponent<platform::VirtualCamera>();
        camera.transform().setPosition({0, 5, -8});
        camera.transform().lookAt({0, 0, 0});
        camera.lens.fieldOfView = 40.0f;
        pose = render::poseOf(camera);
    }

    // A box standing on the ground at `at`, its shape on a child object.
    platform::SceneObject& box(Vec3 at, float height) {
        platform::SceneObject& o = world.createObject("Box");
        o.transform().setPosition(at);
        platform::SceneObject& body = world.createObject("Body", &o);
        auto& shape = body.addComponent<platform::Renderer>();
        shape.shape = platform::ShapeKind::Box;
        shape.size = {1, height, 1};
        shape.center = {0, height / 2, 0};
        return o;
    }

    std::vector<render::ShownShare> measure(
        const std::vector<std::vector<const platform::SceneObject*>>& groups) {
        return render::measureShown(*pass, world, pose, {200, 200, 1.0f}, groups);
    }

    static inline std::unique_ptr<headless::EglContext> context;
    static inline std::unique_ptr<render::gl::IdPass> pass;
    platform::World world;
    render::CameraPose pose;
};

TEST_F(ShownShareTest, ATallBoxInFrontHidesMostOfALowOneUntilItStandsAside) {
    platform::SceneObject& low = box({0, 0, 1.5f}, 1.0f);
    platform::SceneObject& tall = box({0, 0, 0}, 3.0f);
    std::vector<render::ShownShare> shown = measure({{&low}, {&tall}});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(shown[0].alone, 500);
    EXPECT_LT(shown[0].share(), 0.3);
    EXPECT_DOUBLE_EQ(shown[1].share(), 1.0);

    tall.transform().setPosition({4, 0, 0});
    shown = measure({{&low}, {&tall}});
    EXPECT_DOUBLE_EQ(shown[0].share(), 1.0);
}

TEST_F(ShownShareTest, AGroupWithNothingDrawnShowsWhole) {
    box({0, 0, 0}, 1.0f);
    platform::SceneObject& empty = world.createObject("Empty");
    const std::vector<render::ShownShare> shown = measure({{&empty}});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].alone, 0);
    EXPECT_DOUBLE_EQ(shown[0].share(), 1.0);
}

}  // namespace
