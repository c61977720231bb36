/*
 * Runs scene loads against the fixture content and checks what happens at the request, on the
 * frames that follow and at the swap. The content's components append lines to one shared hook
 * log, and takeHooks drains it, so each expectation sees only what ran since the last drain. Loads
 * are requested on the world and then advance as it runs frames, while a bad request throws at the
 * call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentTestTypes.h"

namespace {

using contenttest::hookLog;
using contenttest::TestHookLog;
using platform::Handle;
using platform::SceneObject;
using Hooks = std::vector<std::string>;

// What the world looked like when a load said it was complete.
struct CompletionProbe {
    platform::World* world = nullptr;
    // A count, not a flag, so that an event raised twice would show.
    int raised = 0;
    bool menuRootEnabled = false;
    Hooks hooksSoFar;

    void onCompleted(platform::SceneLoadState& load) {
        ++raised;
        EXPECT_TRUE(load.isDone());
        // Copies the log without draining it, which fixes what had run by the moment of the event.
        hooksSoFar = hookLog();
        const SceneObject* root = world->findObject("MenuRoot");
        // A missing root gives false here, so the test fails on its expectation and not on a null
        // pointer.
        menuRootEnabled = root && root->getComponent<TestHookLog>()->isActiveAndEnabled();
    }
};

class SceneLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        contenttest::registerContentTestTypes();
        // The log outlives each test, and the world is destroyed only after TearDown, so lines
        // added during that destruction are cleared here before the next test.
        hookLog().clear();
        world.setRethrowErrors(true);
        world.setSceneSource(
            std::make_shared<platform::ContentLibrary>(contenttest::fixtureContent()));
    }
    void TearDown() override { hookLog().clear(); }

    // Returns the lines so far and leaves the log empty in one step.
    static Hooks takeHooks() { return std::exchange(hookLog(), {}); }

    platform::World world;
};

TEST_F(SceneLoadingTest, ALoadReportsProgressEachFrameAndCompletesWithTheSceneRunning) {
    SceneObject& keeper = world.createObject("Keeper");
    world.markSurvivesLoads(keeper);
    // A handle, because the load destroys this object and a plain reference could not be asked
    // whether it is still live.
    Handle<SceneObject> old = world.createObject("Old").handle();

    const platform::SceneLoad load = world.loadSceneAsync("Menu");
    CompletionProbe probe;
    probe.world = &world;
    load->completed.add(&probe, &CompletionProbe::onCompleted);
    EXPECT_EQ(load->sceneName(), "Menu");
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(load->progress(), 0.0f);
    EXPECT_TRUE(takeHooks().empty());  // built, but detached until the swap
    EXPECT_EQ(world.findObject("MenuRoot"), nullptr);

    std::vector<float> progress;
    std::vector<bool> done;
    // The expected lists have four entries, so the load takes three frames. The extra one shows
    // that progress stays at 1 and that completion is not raised again.
    for (int frame = 0; frame < world.sceneLoadFrames + 1; ++frame) {
        world.runFrame(1.0f / 60.0f);
        progress.push_back(load->progress());
        done.push_back(load->isDone());
    }
    EXPECT_EQ(progress, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 1.0f}));
    EXPECT_EQ(done, (std::vector<bool>{false, false, true, true}));

    EXPECT_EQ(probe.raised, 1);
    EXPECT_TRUE(probe.menuRootEnabled);
    // Every create and enable hook of the new scene has run before the event is raised, so a
    // listener can use the scene at once.
    EXPECT_EQ(probe.hooksSoFar, (Hooks{"menu.create", "menu.enable", "button.create",
                                       "button.enable", "music.create", "music.enable"}));
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_FALSE(old.live());
    EXPECT_EQ(world.findObject("Keeper"), &keeper);
}

TEST_F(SceneLoadingTest, RootsMarkedInTheFileSurviveTheNextLoad) {
    world.loadScene("Menu");
    takeHooks();
    const platform::SceneLoad load = world.loadSceneAsync("Game");
    ASSERT_TRUE(world.runUntil([&] { return load->isDone(); }));
    // The old scene is disabled in full, then destroyed, and only then is the new one created. The
    // music logs nothing because its root survives.
    EXPECT_EQ(takeHooks(), (Hooks{"menu.disable", "button.disable", "menu.destroy",
                                  "button.destroy", "game.create", "game.enable"}));
    EXPECT_NE(world.findObject("MenuMusic"), nullptr);
    EXPECT_EQ(world.findObject("MenuRoot"), nullptr);
    EXPECT_NE(world.findObject("GameRoot"), nullptr);
}

TEST_F(SceneLoadingTest, ABadSceneFailsAtTheRequestAndLeavesTheLoadedSceneAsItWas) {
    world.loadScene("Menu");
    takeHooks();
    const std::size_t objects = world.objectCount();

    // Caught by hand because the message matters too: it must name the file, the path inside it
    // and the id that was not found.
    try {
        world.loadSceneAsync("Broken");
        FAIL() << "the broken scene loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "scenes/Broken.json at /objects/1/components/0/buddy: no object in this file "
                      "has the id \"nowhere\""),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(world.loadSceneAsync("Missing"), platform::SceneError);
    EXPECT_THROW(world.loadSceneAsync("../Menu"), platform::SceneError);

    // Running on gives a load that was queued in spite of the exception time to swap in and be
    // noticed.
    world.runFor(0.5f);
    EXPECT_TRUE(takeHooks().empty());  // nothing of the broken scene ever ran
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_NE(world.findObject("MenuRoot"), nullptr);
    EXPECT_EQ(world.findObject("Fine"), nullptr);

    // A good request after the refusals goes through as usual.
    const platform::SceneLoad load = world.loadSceneAsync("Game");
    EXPECT_TRUE(world.runUntil([&] { return load->isDone(); }));
    EXPECT_EQ(world.activeSceneName(), "Game");
}

}  // namespace
