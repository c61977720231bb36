/*
 * Runs the game manager inside a world, from the boot scene through wins, losses, retries and
 * skips. Most tests load a boot scene, run one frame so that the stored level is built, call the
 * static operations and compare the resulting order of "ready", "start" and "finish" in `notes`.
 * The operations act on the registered level manager, and progress passes through the store that
 * the base fixture installs. The last tests take away the level manager or its levels to show how
 * a boot fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "level/LevelFlowFixture.h"
#include "platform/Log.h"

namespace levelflow {
namespace {

using Brevant::GameManager::GameManager;
using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 60.0f;

// Writes down, at each finish, what the store already holds.
class FinishWitness : public platform::Trackable {
public:
    // The event is static and outlives this object, so the destructor takes the listener off
    // again. Copying is deleted because the registration is tied to this one address.
    FinishWitness() { LevelManager::OnLevelFinish.add(this, &FinishWitness::finished); }
    ~FinishWitness() override {
        LevelManager::OnLevelFinish.remove(this, &FinishWitness::finished);
    }
    FinishWitness(const FinishWitness&) = delete;
    FinishWitness& operator=(const FinishWitness&) = delete;

    std::vector<std::int32_t> levels;
    std::vector<std::int32_t> totals;

private:
    // The passed result is ignored on purpose: both numbers are read through the managers, which
    // shows whether the store was already updated when the listener ran.
    void finished(const LevelData&) {
        levels.push_back(LevelManager::PlayerLevel());
        totals.push_back(GameManager::TotalScore());
    }
};

// The boot scene of the framework: a game manager with its level manager as a child
// object; three levels built from their templates.
class GameManagerTest : public LevelFlowTest {
protected:
    void addBootScene(bool startLevelOnAwake) {
        // The builder runs at each load and makes new objects. Fields are set while the objects
        // are still detached, so the values are in place before the scene joins the world and the
        // boot looks at them.
        scenes->add("Boot", [startLevelOnAwake] {
            auto root = platform::SceneObject::createDetached("GameManager");
            root->addComponent<GameManager>().startLevelOnAwake = startLevelOnAwake;
            auto child = platform::SceneObject::createDetached("LevelManager");
            child->addComponent<LevelManager>().levelsConfigs =
                std::vector<ConfigRef>{probeConfig("L0"), probeConfig("L1"), probeConfig("L2")};
            root->adoptChild(std::move(child));
            std::vector<std::unique_ptr<platform::SceneObject>> roots;
            roots.push_back(std::move(root));
            return roots;
        });
        scenes->addPlain("Next");
    }

    void boot(bool startLevelOnAwake) {
        addBootScene(startLevelOnAwake);
        world.loadScene("Boot");
        // Loading alone builds no level; the boot does its work in the first frame, so
        // `CurrentLevel()` is null until this line has run.
        world.runFrame(kFrame);
    }

    LevelManager& manager() { return *LevelManager::Instance(); }
};

TEST_F(GameManagerTest, TheBootRegistersBothManagersAndBuildsTheStoredLevelBeforeTheFirstFrame) {
    // With three configurations the stored number 2 picks index 2, which is "L2". It must be
    // stored before the frame that boots.
    store(2, 300);
    addBootScene(false);
    world.loadScene("Boot");

    GameManager* game = world.findFirst<GameManager>();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->object().survivesSceneLoads());
    ASSERT_NE(LevelManager::Instance(), nullptr);
    // The level manager sits on a child object, so it stays through a scene load because its root,
    // the game manager's object, does.
    EXPECT_EQ(&LevelManager::Instance()->object().root(), &game->object());
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr) << "nothing is built before the first frame";
    EXPECT_TRUE(notes.names.empty());

    world.runFrame(kFrame);
    EXPECT_THAT(notes.names, ElementsAre("ready"));
    EXPECT_EQ(LevelManager::CurrentLevelConfig()->assetName(), "L2");
    EXPECT_EQ(LevelManager::CurrentLevel()->LevelNumber(), 2);
    EXPECT_FALSE(manager().LevelStarted()) << "without startLevelOnAwake the level waits";

    world.runFor(0.5f);
    EXPECT_THAT(notes.names, ElementsAre("ready")) << "the boot happens once";

    // Both managers stay through a scene load.
    world.loadScene("Next");
    EXPECT_EQ(world.findFirst<GameManager>(), game);
    EXPECT_NE(LevelManager::Instance(), nullptr);
    EXPECT_NE(LevelManager::CurrentLevel(), nullptr);
}

TEST_F(GameManagerTest, OnAFreshInstallationTheFirstLevelIsLevelZeroWithNoScore) {
    boot(false);
    EXPECT_EQ(LevelManager::CurrentLevel()->LevelNumber(), 0);
    EXPECT_EQ(LevelManager::CurrentLevelConfig()->assetName(), "L0");
    EXPECT_EQ(GameManager::TotalScore(), 0);
}

TEST_F(GameManagerTest, WithStartLevelOnAwakeEveryReadyLevelStartsWithoutATap) {
    boot(true);
    EXPECT_THAT(notes.names, ElementsAre("ready", "start"));

    notes.clear();
    GameManager::Skip();
    // Skipping the started level 0 finishes it, moves the number to 1 and builds "L1", which then
    // starts by itself. The retry below gives the same three notes but stays on "L1".
    EXPECT_THAT(notes.names, ElementsAre("finish", "ready", "start"));
    EXPECT_EQ(LevelManager::CurrentLevelConfig()->assetName(), "L1");

    notes.clear();
    GameManager::Retry();
    EXPECT_THAT(notes.names, ElementsAre("finish", "ready", "start"));
    EXPECT_EQ(LevelManager::CurrentLevelConfig()->assetName(), "L1");
    EXPECT_TRUE(manager().LevelStarted());

    notes.clear();
    GameManager::ForceLose();
    GameManager::StartLevel();
    // The notes cover both calls together: one finish from the loss, then a single ready and a
    // single start, although two things ask for that start.
    EXPECT_THAT(notes.names, ElementsAre("finish", "ready", "start"))
        << "the automatic start and the request start the level once";
}

TEST_F(GameManagerTest, TheStoreIsWrittenBeforeTheFinishListenersRunAndReadAnewEachTime) {
    const FinishWitness witness;
    boot(false);
    struct Step {
        const char* name;
        void (*call)();
    };
    const std::vector<Step> steps{{"ForceWin", &GameManager::ForceWin},
                                  {"ForceLose", &GameManager::ForceLose},
                                  {"ForceFinish", &GameManager::ForceFinish},
                                  {"Retry", &GameManager::Retry},
                                  {"Skip", &GameManager::Skip}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A level that has not started yields no finish when it is skipped, so each step begins
        // from a started level to give the witness exactly one entry.
        if (!manager().LevelStarted()) GameManager::StartLevel();
        step.call();
    }
    // Traced from level 0 and total 0 with the probe's score of 50: the win gives 1 and 50, the
    // loss keeps 1 but still adds 50, the plain finish makes 150, the retry changes neither
    // number, and the skip gives 2 and 200.
    EXPECT_EQ(witness.levels, (std::vector<std::int32_t>{1, 1, 1, 1, 2}));
    EXPECT_EQ(witness.totals, (std::vector<std::int32_t>{50, 100, 150, 150, 200}));

    store(7, 12345);
    EXPECT_EQ(GameManager::TotalScore(), 12345);
    // Unlike the level, a negative total is handed back as stored.
    store(7, -3);
    EXPECT_EQ(GameManager::TotalScore(), -3);
}

TEST_F(GameManagerTest, ALaterGameManagerDestroysItsOwnObjectAndNeitherBootsNorListens) {
    boot(false);
    notes.clear();
    auto duplicate = platform::SceneObject::createDetached("Second GameManager");
    // The first manager was booted with this switch off, so a "start" among the notes could come
    // only from the duplicate.
    duplicate->addComponent<GameManager>().startLevelOnAwake = true;
    platform::SceneObject& second = world.attach(std::move(duplicate));
    // The handle follows the object without keeping it alive; after the next frame the reference
    // `second` must not be used, but the handle can still be asked whether its object lives.
    const platform::Handle<platform::SceneObject> secondHandle = &second;
    EXPECT_TRUE(second.destroyRequested());
    EXPECT_FALSE(second.survivesSceneLoads());

    // Destruction has been requested but not carried out yet, so a duplicate that listened would
    // still react here. Level 0 was not started, hence no "finish" in the notes.
    GameManager::Skip();  // a readiness before the duplicate is gone
    EXPECT_THAT(notes.names, ElementsAre("ready")) << "the duplicate started the level";
    world.runFrame(kFrame);
    EXPECT_FALSE(secondHandle.live());
    EXPECT_THAT(notes.names, ElementsAre("ready")) << "the duplicate booted a level";
}

TEST_F(GameManagerTest, ADisabledGameManagerNoLongerStartsReadyLevels) {
    boot(true);
    GameManager* game = world.findFirst<GameManager>();
    game->setEnabled(false);
    notes.clear();
    GameManager::Skip();
    // The skip still finishes the old level and builds the next; what is missing is the automatic
    // "start".
    EXPECT_THAT(notes.names, ElementsAre("finish", "ready"));

    game->setEnabled(true);
    GameManager::Retry();
    // The level left by the skip was not started, so the retry adds "ready" and "start" without a
    // second "finish".
    EXPECT_THAT(notes.names, ElementsAre("finish", "ready", "ready", "start"));
}

TEST_F(GameManagerTest, WithoutALevelManagerTheOperationsWarnAndDoNothing) {
    world.createObject("GameManager").addComponent<GameManager>();
    // Capturing has to begin before the frame, because the first expected warning comes from the
    // boot and not from a direct call.
    const platform::LogCapture log;
    world.runFrame(kFrame);  // the boot finds no level manager
    GameManager::StartLevel();
    GameManager::Skip();
    GameManager::Retry();
    GameManager::ForceWin();
    GameManager::ForceLose();
    GameManager::ForceFinish();
    EXPECT_THAT(log.messages(platform::LogLevel::Warning),
                ElementsAre("There is no level manager: InitializeLevelManager does nothing",
                            "There is no level manager: StartLevel does nothing",
                            "There is no level manager: Skip does nothing",
                            "There is no level manager: Retry does nothing",
                            "There is no level manager: ForceWin does nothing",
                            "There is no level manager: ForceLose does nothing",
                            "There is no level manager: ForceFinish does nothing"));
    EXPECT_TRUE(notes.names.empty());
    // The total comes from the store, so it can be read without a level manager.
    EXPECT_EQ(GameManager::TotalScore(), 0);
}

TEST_F(GameManagerTest, ABootErrorReachesTheEnginesLogAndLeavesNoLevel) {
    scenes->add("Broken boot", [] {
        auto root = platform::SceneObject::createDetached("GameManager");
        root->addComponent<GameManager>();
        // Here both managers share one object, and the empty list of configurations is what makes
        // the boot fail.
        root->addComponent<LevelManager>().levelsConfigs = std::vector<ConfigRef>{};
        std::vector<std::unique_ptr<platform::SceneObject>> roots;
        roots.push_back(std::move(root));
        return roots;
    });
    // The base fixture lets errors out of the frame into the test. With that switched off the
    // world logs the error, so `runFrame` returns and the log can be examined.
    world.setRethrowErrors(false);
    const platform::LogCapture log;
    world.loadScene("Broken boot");
    world.runFrame(kFrame);
    EXPECT_THAT(log.messages(platform::LogLevel::Error), ElementsAre("No levels to load"));
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);
}

}  // namespace
}  // namespace levelflow
