/*
 * Follows a level whose configuration names another scene: the manager loads that scene over
 * several frames, reports progress, and builds the level when the load completes. Until then there
 * is no current level, and further requests are either queued or answered with a warning. The
 * tests count scene builds and compare the order of notifications, so a second load or a double
 * start would show. A manager has to survive the load to build anything; the last test shows one
 * that does not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelFlowFixture.h"
#include "platform/Log.h"

namespace levelflow {
namespace {

using Brevant::GameManager::Level::LevelManagerError;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::HasSubstr;
using Names = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

// Asks for a level from inside a frame, as a tap or a boot does.
class Requester : public platform::Component {
public:
    // Has to be set before the first frame runs, since onStart() uses it without a check.
    LevelManager* manager = nullptr;

protected:
    void onStart() override { manager->StartLevelWheneverReady(); }
};

// "Stage" is active, with one object of its own; "Far" is a scene of one object; L0 is
// built from its template, Far0 needs the scene "Far".
class LevelManagerSceneTest : public LevelFlowTest {
protected:
    LevelManagerSceneTest() {
        scenes->addPlain("Far");
        stageObject = &world.createObject("Stage root");
    }

    void runUntilLoaded(const LevelManager& manager) {
        // Gives up after 600 frames, ten seconds of world time. A failed ASSERT leaves only this
        // helper, so the calling test goes on.
        ASSERT_TRUE(world.runUntil([&] { return !manager.WaitingForScene(); }, kFrame, 600));
    }

    // Stops being live when a load replaces the scene, which is how the tests detect an unwanted
    // load.
    platform::Handle<platform::SceneObject> stageObject;
};

struct ProgressCase {
    const char* name;
    bool fromInsideAFrame;
    // Runs parallel to values: report i arrives in frames[i] and carries values[i].
    std::vector<std::uint64_t> frames;
    std::vector<float> values;
};

TEST_F(LevelManagerSceneTest, TheLoadReportsItsProgressOncePerFrameUntilItIsDone) {
    // The load advances by a third per frame. Asked for inside frame 1, it reports 0 in that same
    // frame and completes in frame 4; asked for between frames, its first report is 1/3 in frame 1
    // and it completes in frame 3.
    const std::vector<ProgressCase> cases{
        {"asked for inside frame 1", true, {1, 2, 3, 4}, {0.0f, 1.0f / 3, 2.0f / 3, 1.0f}},
        {"asked for between frames", false, {1, 2, 3}, {1.0f / 3, 2.0f / 3, 1.0f}},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::World stage;  // a world of its own for each case, so frames count from 0
        stage.setRethrowErrors(true);
        stage.setSceneSource(scenes);
        stage.setActiveSceneName("Stage");
        const platform::Handle<platform::SceneObject> old = &stage.createObject("Stage root");
        const Notifications seen(stage);

        // The list is filled while the object is still detached, so the manager enters the world
        // already configured.
        auto detached = platform::SceneObject::createDetached("Level Manager");
        auto& manager = detached->addComponent<LevelManager>();
        manager.levelsConfigs = std::vector<ConfigRef>{probeConfig("Far0", "Far")};
        platform::SceneObject& holder = stage.attach(std::move(detached));
        // Without this mark the manager would go away with the old scene, and no level would be
        // built after the load.
        stage.markSurvivesLoads(holder);
        if (c.fromInsideAFrame) {
            holder.addComponent<Requester>().manager = &manager;
        } else {
            manager.StartLevelWheneverReady();
        }

        // Eight frames are more than either case needs, so a report after completion would appear
        // as an extra entry.
        for (int frame = 0; frame < 8; ++frame) {
            // These checks run ahead of frames 1 and 2, and the faster case completes only in
            // frame 3.
            if (frame < 2) {
                EXPECT_EQ(LevelManager::CurrentLevel(), nullptr)
                    << "nothing is built before the load";
                EXPECT_FALSE(manager.LevelIsReady());
            }
            stage.runFrame(kFrame);
        }

        EXPECT_EQ(seen.progressFrames, c.frames);
        // Fatal, because the loop below indexes seen.progress by the expected size.
        ASSERT_EQ(seen.progress.size(), c.values.size());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_THAT(seen.progress[i], FloatEq(c.values[i])) << "report " << i;
        }
        // The vector has a single entry, so this also shows that readiness was announced once.
        EXPECT_EQ(seen.readyFrames, (std::vector<std::uint64_t>{c.frames.back()}))
            << "the level is ready in the frame the load completes";
        EXPECT_EQ(seen.names.back(), "progress") << "the last report comes after the readiness";
        EXPECT_EQ(std::count(seen.names.begin(), seen.names.end(), "start"), 1);

        EXPECT_EQ(stage.activeSceneName(), "Far");
        EXPECT_FALSE(old.live()) << "the load replaced the scene";
        EXPECT_NE(stage.findObject("Far root"), nullptr);
        BaseLevel* level = LevelManager::CurrentLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->object().parent(), &holder);
        EXPECT_TRUE(manager.LevelStarted());
    }
}

// Two requests during one load must leave a single scene build, a single level and a single start.
TEST_F(LevelManagerSceneTest, AStartRequestDuringTheLoadWaitsForItInsteadOfLoadingAgain) {
    LevelManager& manager = addManager({probeConfig("Far0", "Far")});
    manager.Initialize();
    ASSERT_TRUE(manager.WaitingForScene());
    world.runFrame(kFrame);

    const platform::LogCapture log;
    manager.StartLevelWheneverReady();
    manager.StartLevelWheneverReady();
    EXPECT_TRUE(log.entries().empty()) << "waiting for the load is no fault";
    EXPECT_TRUE(manager.LevelQueuedForStart());
    EXPECT_FALSE(manager.LevelStarted());
    runUntilLoaded(manager);

    EXPECT_EQ(scenes->builds("Far"), 1);
    // The load was asked for between frames, so there is no report of 0: two partial reports come
    // first, and the readiness with its queued start falls before the final one.
    EXPECT_THAT(notes.names, ElementsAre("progress", "progress", "ready", "start", "progress"));
    EXPECT_TRUE(manager.LevelStarted());
    EXPECT_FALSE(manager.LevelQueuedForStart());
    // One more frame lets a requested destruction take effect, so the child count covers only what
    // stays.
    world.runFrame(kFrame);
    EXPECT_EQ(manager.object().childCount(), 1U) << "one level was built";
}

TEST_F(LevelManagerSceneTest, WhileTheSceneLoadsThereIsNoLevelToFinishAndNoSecondCreation) {
    LevelManager& manager = addManager({probeConfig("L0"), probeConfig("Far1", "Far")}, 0);
    manager.StartLevelWheneverReady();
    const platform::Handle<BaseLevel> first = LevelManager::CurrentLevel();
    notes.clear();

    // Skip finishes the running L0 as a win, which stores number 1, and then creates the level for
    // that number, Far1.
    manager.Skip();  // won: the next level needs "Far"
    EXPECT_THAT(notes.names, ElementsAre("finish"));
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr) << "the replaced level is let go at once";
    EXPECT_TRUE(first->object().destroyRequested());
    EXPECT_FALSE(manager.LevelIsReady());

    const platform::LogCapture log;
    // ForceWin and Retry fail for want of a level, while Initialize is refused because of the
    // load; hence the two kinds of message.
    manager.ForceWin();
    manager.Retry();
    manager.Initialize();
    EXPECT_THAT(log.messages(platform::LogLevel::Warning),
                ElementsAre("There is no current level: ForceWin does nothing",
                            "There is no current level: Retry does nothing",
                            "A level's scene is still loading: Initialize waits for that level"));
    // Still the 1 that Skip stored; a ForceWin that counted would have made it 2.
    EXPECT_EQ(storedLevel(), 1);

    runUntilLoaded(manager);
    EXPECT_EQ(scenes->builds("Far"), 1);
    EXPECT_EQ(LevelManager::CurrentLevelConfig()->assetName(), "Far1");
    EXPECT_TRUE(manager.LevelIsReady());
    EXPECT_FALSE(manager.LevelStarted()) << "nobody asked for a start";
}

TEST_F(LevelManagerSceneTest, ARebuildOfAReadyLevelInAnotherSceneStartsOnlyTheNewLevel) {
    LevelManager& manager = addManager({probeConfig("L0"), probeConfig("Far1", "Far")}, 0);
    manager.Initialize();
    // A raw pointer is enough here: it is last used before any frame runs, while the replaced
    // level still exists.
    ProbeLevel* ready = currentProbe();
    store(1, 0);  // the number moved on meanwhile: the rebuild needs the scene

    // The level was never started, so Retry announces no finish. It only builds again from the
    // stored number, which now selects Far1.
    manager.Retry();
    EXPECT_FALSE(manager.LevelIsReady()) << "the replaced level is no longer the ready one";
    // Must be queued for Far1. Starting the old level, which still exists at this moment, would be
    // wrong.
    manager.StartLevelWheneverReady();
    EXPECT_EQ(std::count(ready->calls->begin(), ready->calls->end(), "start"), 0);
    runUntilLoaded(manager);

    EXPECT_EQ(LevelManager::CurrentLevelConfig()->assetName(), "Far1");
    EXPECT_TRUE(manager.LevelStarted());
    EXPECT_TRUE(notes.results.empty()) << "the ready level was never listened to";
}

// Neither name causes a load, so the level is ready and started before the request returns.
TEST_F(LevelManagerSceneTest, TheActiveSceneOrNoSceneBuildsTheLevelAtOnce) {
    for (const char* sceneName : {"Stage", ""}) {
        SCOPED_TRACE(sceneName);
        notes.clear();
        LevelManager& manager = addManager({probeConfig("Here", sceneName)});
        manager.StartLevelWheneverReady();
        EXPECT_THAT(notes.names, ElementsAre("ready", "start"));
        EXPECT_FALSE(manager.WaitingForScene());
        world.runFrame(kFrame);
        // A load would have replaced the scene and ended this object.
        EXPECT_TRUE(stageObject.live());
        EXPECT_EQ(world.activeSceneName(), "Stage");
        // The next round adds a manager of its own, which would destroy itself if this one were
        // still in place.
        world.destroyImmediate(manager.object());
    }
    EXPECT_EQ(scenes->builds("Stage"), 0);
}

TEST_F(LevelManagerSceneTest, ASceneThatCannotBeLoadedIsAnErrorThatNamesItAndKeepsTheState) {
    LevelManager& manager = addManager({probeConfig("L0")});
    manager.Initialize();
    const platform::Handle<BaseLevel> built = LevelManager::CurrentLevel();
    const ConfigRef picked = manager.PickedConfig();
    notes.clear();

    // The scene "Far" exists, but "../Far" must not be resolved to it; the name is refused just
    // like an unknown one.
    for (const char* sceneName : {"Nowhere", "../Far"}) {
        SCOPED_TRACE(sceneName);
        manager.levelsConfigs = std::vector<ConfigRef>{probeConfig("Lost", sceneName)};
        try {
            manager.Initialize();
            ADD_FAILURE() << "no error";
        } catch (const LevelManagerError& e) {
            EXPECT_THAT(e.what(), HasSubstr(std::string("The scene \"") + sceneName + "\""));
            EXPECT_THAT(e.what(), HasSubstr("\"Lost\""));
        }
        // The error arrives during the call itself, before the pick, the current level or its
        // readiness has been changed.
        EXPECT_EQ(LevelManager::CurrentLevel(), built.get());
        EXPECT_EQ(manager.PickedConfig(), picked);
        EXPECT_TRUE(manager.LevelIsReady());
        EXPECT_FALSE(manager.WaitingForScene());
    }
    // Gives a load that had been started in spite of the error time to complete and replace the
    // scene.
    world.runFor(0.2f);
    EXPECT_TRUE(built.live());
    EXPECT_TRUE(stageObject.live());
    EXPECT_TRUE(notes.names.empty());

    manager.StartLevelWheneverReady();
    EXPECT_TRUE(manager.LevelStarted()) << "the level that stayed still plays";
}

TEST_F(LevelManagerSceneTest, AManagerThatDoesNotSurviveTheLoadBuildsNothingAfterIt) {
    // Created directly in the world and not marked to survive, so the load takes this object along
    // with the old scene.
    LevelManager& manager = world.createObject("Scene Manager").addComponent<LevelManager>();
    manager.levelsConfigs = std::vector<ConfigRef>{probeConfig("Far0", "Far")};
    manager.StartLevelWheneverReady();
    world.runFor(0.2f);
    EXPECT_EQ(LevelManager::Instance(), nullptr);
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);
    // These are the reports of 1/3 and 2/3. The third step replaces the scene, so neither the
    // final report nor a readiness follows.
    EXPECT_THAT(notes.names, ElementsAre("progress", "progress"))
        << "the routine and the completion went with their manager";
}

}  // namespace
}  // namespace levelflow
