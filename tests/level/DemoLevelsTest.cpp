/*
 * Runs the demonstration levels from the content library through the level manager, and checks the
 * level built, the stored progress, the notifications, the label text and the log. The fixture's
 * store must be filled before a boot, a retry or a start, because that is where the level number
 * comes from. MyLevel is built within the call that asks for it, whereas the scene-based levels
 * need frames to run until their scene has loaded. Some tests boot the demo scene, and others
 * assemble a manager by hand with a single configuration.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "level/LevelFlowFixture.h"
#include "level/demo/LevelManagerListener.h"
#include "level/demo/MyLevel.h"
#include "level/demo/MyLevelConfig.h"
#include "level/demo/MySceneBaseLevel.h"
#include "level/demo/MySecondSceneBaseLevel.h"
#include "platform/Log.h"
#include "platform/TextLabel.h"
#include "platform/content/ContentLibrary.h"

namespace levelflow {
namespace {

using Brevant::GameManager::GameManager;
using Brevant::GameManager::Demo::MyLevel;
using Brevant::GameManager::Demo::MySceneBaseLevel;
using Brevant::GameManager::Demo::MySecondSceneBaseLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kFrame = 1.0f / 60.0f;

// The game's own demonstration content: the boot scene "DemoBoot" plays MyLevel for levels
// 0 to 2, then the two scene-based levels.
class DemoLevelsTest : public LevelFlowTest {
protected:
    // Scenes are looked up by name in this library, so it has to be in place before boot() loads
    // one.
    DemoLevelsTest() { world.setSceneSource(library); }

    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void boot() {
        world.loadScene("DemoBoot");
        world.runFrame(kFrame);
        ASSERT_NE(LevelManager::Instance(), nullptr);
    }

    // WaitingForScene() is false when no load is pending, so call this after the step that starts
    // one.
    void runUntilLoaded() {
        ASSERT_TRUE(world.runUntil([] { return !LevelManager::Instance()->WaitingForScene(); },
                                   kFrame, 600));
    }

    // A function that returns a value cannot use ASSERT, so a missing label is recorded as a
    // failure and a fallback text is returned. The fallback is static because the caller receives
    // a reference.
    const std::string& label() const {
        const platform::SceneObject* object = world.findObject("Level Label");
        EXPECT_NE(object, nullptr);
        static const std::string none = "(no label)";
        if (!object || !object->getComponent<platform::TextLabel>()) return none;
        return object->getComponent<platform::TextLabel>()->text;
    }

    std::shared_ptr<platform::ContentLibrary> library =
        std::make_shared<platform::ContentLibrary>(SKYSTACK_CONTENT_DIR);
    const platform::LogCapture quiet;  // the listener's lines, kept off the test output
};

struct DemoFinish {
    const char* name;
    // A plain function pointer, so that the test can also compare it to tell which finish it is
    // running.
    void (*call)();
    std::string text;  // the result at level 1
    std::int32_t levelAfter;
    std::int32_t totalAfter;  // from 1000
};

// The stored level rises only with a win, from 1 to 2. The total grows by the score and not by the
// money earned: 1000 + 100 = 1100, or 1000 + 0 after a retry.
TEST_F(DemoLevelsTest, EachFinishOfMyLevelReportsItsResultInTheLabelAndTheLog) {
    const std::vector<DemoFinish> finishes{
        {"ForceFinish", &GameManager::ForceFinish,
         "EarnedMoney: 10, Score: 100, WinStatus: False, Satisfaction: 0.5, ForcedTo?: None, "
         "LevelNumber 1",
         1, 1100},
        {"ForceWin", &GameManager::ForceWin,
         "EarnedMoney: 10, Score: 100, WinStatus: True, Satisfaction: 1, ForcedTo?: Win, "
         "LevelNumber 1",
         2, 1100},
        {"Skip", &GameManager::Skip,
         "EarnedMoney: 10, Score: 100, WinStatus: True, Satisfaction: 1, ForcedTo?: Win, "
         "LevelNumber 1",
         2, 1100},
        {"ForceLose", &GameManager::ForceLose,
         "EarnedMoney: 10, Score: 100, WinStatus: False, Satisfaction: 0, ForcedTo?: Lose, "
         "LevelNumber 1",
         1, 1100},
        {"Retry", &GameManager::Retry,
         "EarnedMoney: 0, Score: 0, WinStatus: False, Satisfaction: 0, ForcedTo?: Retry, "
         "LevelNumber 1",
         1, 1000},
    };
    store(1, 1000);
    boot();
    for (const DemoFinish& finish : finishes) {
        SCOPED_TRACE(finish.name);
        // The finish before may have moved the store on to level 2 and a total of 1100, so each
        // pass puts the starting values back before the retry builds its level.
        store(1, 1000);
        GameManager::Retry();  // a MyLevel for level 1, ready
        ASSERT_NE(dynamic_cast<MyLevel*>(LevelManager::CurrentLevel()), nullptr);
        GameManager::StartLevel();
        EXPECT_EQ(label(), "InGame");
        // The retry above has already reported a result of its own, which must not count.
        notes.clear();

        // Opened after the start, so the "InGame" line stays out and the finish's own text comes
        // first.
        const platform::LogCapture log;
        finish.call();

        ASSERT_EQ(notes.results.size(), 1U);
        EXPECT_EQ(notes.results[0].ToString(), finish.text);
        const std::vector<std::string> lines = log.messages(platform::LogLevel::Info);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), finish.text);
        EXPECT_EQ(storedLevel(), finish.levelAfter);
        EXPECT_EQ(storedTotal(), finish.totalAfter);
        // Skip and Retry go straight on to a level, so "Ready" replaces the result in the label.
        // The other three stop at the finished level and leave the result showing.
        if (finish.call == &GameManager::Skip || finish.call == &GameManager::Retry) {
            // The next level needs no scene: its readiness follows within the call.
            EXPECT_THAT(lines, ElementsAre(finish.text, "Ready"));
            EXPECT_EQ(label(), "Ready");
        } else {
            EXPECT_THAT(lines, ElementsAre(finish.text));
            EXPECT_EQ(label(), finish.text);
        }
    }
}

TEST_F(DemoLevelsTest, ForceFinishAtLevelThreeShowsTheFrameworksExampleText) {
    const char* expected =
        "EarnedMoney: 10, Score: 100, WinStatus: False, Satisfaction: 0.5, ForcedTo?: None, "
        "LevelNumber 3";
    // The object stays outside the world until its configuration list is filled, so the manager
    // never enters the world with an empty list.
    auto holder = platform::SceneObject::createDetached("Only MyLevel");
    auto& manager = holder->addComponent<LevelManager>();
    manager.levelsConfigs = std::vector<ConfigRef>{
        std::dynamic_pointer_cast<const BaseLevelConfig>(library->loadAsset("demo/MyLevelConfig"))};
    world.attach(std::move(holder));
    platform::SceneObject& labelObject = world.createObject("Level Label");
    auto& text = labelObject.addComponent<platform::TextLabel>();
    // The listener keeps a pointer to the label's text component; both sit on one object. It must
    // be there before the start below, or it would miss "Ready" and "InGame".
    labelObject.addComponent<Brevant::GameManager::Demo::LevelManagerListener>().text = &text;

    store(3, 0);
    const platform::LogCapture log;
    // No frame is run here: the level is built, becomes ready and starts within this call.
    manager.StartLevelWheneverReady();
    EXPECT_THAT(log.messages(platform::LogLevel::Info), ElementsAre("Ready", "InGame"));
    manager.ForceFinish();
    EXPECT_EQ(text.text, expected);
    EXPECT_THAT(log.messages(platform::LogLevel::Info), ElementsAre("Ready", "InGame", expected));
}

TEST_F(DemoLevelsTest, AListOfOnlyMyLevelConfigBuildsMyLevelForEveryLevelNumber) {
    auto holder = platform::SceneObject::createDetached("Only MyLevel");
    auto& manager = holder->addComponent<LevelManager>();
    manager.levelsConfigs = std::vector<ConfigRef>{
        std::dynamic_pointer_cast<const BaseLevelConfig>(library->loadAsset("demo/MyLevelConfig"))};
    // The cast gives null for an asset of another type, which would make the checks below
    // meaningless.
    ASSERT_NE(manager.levelsConfigs->front(), nullptr);
    EXPECT_EQ(manager.minimumLevelToLoadAfterFirstFinish, 2);
    world.attach(std::move(holder));
    // The list has one entry, so most of these numbers lie beyond it, 1000 by far.
    for (const std::int32_t level : {0, 1, 2, 5, 1000}) {
        store(level, 0);
        // Building repeatedly at one stored level would also expose a choice that changes from one
        // build to the next.
        for (int draw = 0; draw < 5; ++draw) {
            manager.Initialize();
            EXPECT_NE(dynamic_cast<MyLevel*>(LevelManager::CurrentLevel()), nullptr) << level;
        }
    }
}

TEST_F(DemoLevelsTest, TheBootBuildsMyLevelWithItsTwoObjectsInTheirPlacements) {
    boot();
    EXPECT_EQ(label(), "Ready");
    auto* level = dynamic_cast<MyLevel*>(LevelManager::CurrentLevel());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->object().parent(), &LevelManager::Instance()->object());
    // The placements are checked to be live before they are followed; a failed ASSERT ends the
    // test here.
    ASSERT_TRUE(level->dummyPlacement1.live());
    ASSERT_TRUE(level->dummyPlacement2.live());
    EXPECT_TRUE(level->dummyPlacement1->isDescendantOf(level->object()))
        << "the placements point into the level's own copy";
    ASSERT_EQ(level->dummyPlacement1->childCount(), 1U);
    ASSERT_EQ(level->dummyPlacement2->childCount(), 1U);
    EXPECT_EQ(level->dummyPlacement1->child(0).name(), "Dummy");
    EXPECT_EQ(level->dummyPlacement2->child(0).name(), "SecondDummy");
}

TEST_F(DemoLevelsTest, TheSceneBasedLevelsAreBuiltOnlyOnceTheirScenesHaveLoaded) {
    // Level 2 is the last one without a scene, so a single skip leads to the first scene-based
    // level.
    store(2, 0);
    boot();
    GameManager::StartLevel();
    notes.clear();
    GameManager::Skip();  // level 3: MySceneBaseLevel
    // The finish is reported at once, but the load needs frames. Until then there is no current
    // level and the old scene stays active.
    EXPECT_THAT(notes.names, ElementsAre("finish"));
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);
    EXPECT_EQ(world.activeSceneName(), "DemoBoot");

    runUntilLoaded();
    EXPECT_EQ(world.activeSceneName(), "SceneBasedLevelScene");
    EXPECT_NE(dynamic_cast<MySceneBaseLevel*>(LevelManager::CurrentLevel()), nullptr);
    // "ready" comes before the last progress report, so code waiting for progress 1 finds the
    // level already built.
    EXPECT_THAT(notes.names, ElementsAre("finish", "progress", "progress", "ready", "progress"));
    EXPECT_EQ(notes.progress.back(), 1.0f);
    EXPECT_EQ(label(), "Ready") << "the listener stays through the load";
    EXPECT_NE(world.findObject("Ground"), nullptr);

    GameManager::StartLevel();
    GameManager::Skip();  // level 4: MySecondSceneBaseLevel
    runUntilLoaded();
    EXPECT_EQ(world.activeSceneName(), "SecondSceneBasedLevelScene");
    auto* second = dynamic_cast<MySecondSceneBaseLevel*>(LevelManager::CurrentLevel());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->LevelNumber(), 4);
    // The second scene's level has its own filled placements, just as MyLevel does.
    EXPECT_EQ(second->dummyPlacement2->child(0).name(), "SecondDummy");
}

TEST_F(DemoLevelsTest, ADemoLevelRefusesAConfigurationOfAnotherType) {
    const auto levelTemplate = library->loadTemplate("demo/MyLevel");
    // Instantiated without a manager, so nothing has initialised the level and its placements
    // start out empty.
    auto* level = world.instantiate(levelTemplate->root()).getComponent<MyLevel>();
    ASSERT_NE(level, nullptr);
    // This is a valid configuration of the common base type, so the compiler accepts it and the
    // refusal has to come at run time.
    const auto other = std::dynamic_pointer_cast<const BaseLevelConfig>(
        library->loadAsset("demo/MySceneBaseLevelConfig"));
    try {
        level->InitializeLevel(other);
        // Unlike FAIL, this does not leave the test, so the placement check below still runs.
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("needs a Brevant.GameManager.Demo.MyLevelConfig"));
    }
    // The type must be checked before anything is built, or a refused level would keep a half-made
    // set of objects.
    EXPECT_EQ(level->dummyPlacement1->childCount(), 0U) << "nothing was placed";
}

}  // namespace
}  // namespace levelflow
