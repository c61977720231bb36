/*
 * Checks which virtual camera is live when an animator's state drives the choice. The fixture
 * builds a director whose driver maps two of three animator states to cameras; the tests then fire
 * triggers, switch cameras off or remove the director and ask again. The answer follows each
 * change at once, without a frame being run. The order of choice is the state's own camera, then
 * the listed camera of highest priority, then, without a director, the world's.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/AnimatorController.h"
#include "platform/StateDrivenCamera.h"
#include "platform/World.h"

namespace {

using platform::Animator;
using platform::AnimatorController;
using platform::StateDrivenCamera;
using platform::VirtualCamera;
using platform::World;

class StateDrivenCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setRethrowErrors(true);
        auto c = std::make_shared<AnimatorController>();
        c->defaultState = "Start";
        c->states = {{"Start", "", 0.0f}, {"Game", "", 0.0f}, {"Credits", "", 0.0f}};
        // Either trigger works from any state, so a test can fire them in any order.
        c->transitions = {{"any", "InGame", "Game"}, {"any", "Roll", "Credits"}};
        platform::SceneObject& director = world.createObject("Director");
        animator = &director.addComponent<Animator>();
        animator->controller = c;
        // The start camera has the lower priority, so its being live in "Start" shows that the
        // state outranks priority. Both cameras are children of the director and go with it.
        startCam = &camera("StartCam", director, 10);
        gameCam = &camera("GameCam", director, 20);
        driver = &director.addComponent<StateDrivenCamera>();
        driver->animator = animator;
        // "Credits" is left out on purpose, to reach the fallback.
        driver->instructions = {{"Start", startCam}, {"Game", gameCam}};
    }

    VirtualCamera& camera(const char* name, platform::SceneObject& parent, int priority) {
        auto& cam = world.createObject(name, &parent).addComponent<VirtualCamera>();
        cam.priority = priority;
        return cam;
    }

    World world;
    Animator* animator = nullptr;
    VirtualCamera* startCam = nullptr;
    VirtualCamera* gameCam = nullptr;
    StateDrivenCamera* driver = nullptr;
};

TEST_F(StateDrivenCameraTest, TheAnimatorsStateChoosesTheLiveCamera) {
    EXPECT_EQ(driver->liveCamera(), startCam);
    EXPECT_EQ(StateDrivenCamera::liveCameraIn(world), startCam);
    animator->setTrigger("InGame");
    EXPECT_EQ(driver->liveCamera(), gameCam);
    EXPECT_EQ(StateDrivenCamera::liveCameraIn(world), gameCam);
}

TEST_F(StateDrivenCameraTest, FallsBackOnTheListedCameraOfHighestPriority) {
    animator->setTrigger("Roll");  // a state without a camera of its own
    EXPECT_EQ(driver->liveCamera(), gameCam);

    animator->setTrigger("InGame");
    gameCam->setEnabled(false);  // a switched-off camera is never live
    EXPECT_EQ(driver->liveCamera(), startCam);

    driver->animator = nullptr;
    gameCam->setEnabled(true);
    EXPECT_EQ(driver->liveCamera(), gameCam);
}

TEST_F(StateDrivenCameraTest, WithoutADirectorTheWorldsCameraOfHighestPriorityIsLive) {
    // The fixture's cameras have priorities 10 and 20 and would beat both new ones if they
    // outlived the director. The fixture's pointers must not be used after this.
    world.destroyImmediate(driver->object());
    auto& a = world.createObject("A").addComponent<VirtualCamera>();
    auto& b = world.createObject("B").addComponent<VirtualCamera>();
    a.priority = 5;
    b.priority = 7;
    EXPECT_EQ(StateDrivenCamera::liveCameraIn(world), &b);
    b.object().setActive(false);
    EXPECT_EQ(StateDrivenCamera::liveCameraIn(world), &a);
}

}  // namespace
