/*
 * Drives the level manager through starts and endings and compares the analytics calls that come
 * out, as JSON lines, with an expected list in order. The first fixture builds a whole scene, and
 * its listener on Quillmark::OnCall turns each call into text. Level numbers come from the store,
 * which a win moves on, so a later level in the same test depends on how the earlier one ended. A
 * second, bare fixture checks what the bridge reports when a part of the scene is missing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "analytics/Quillmark.h"
#include "analytics/QuillmarkCall.h"
#include "level/GameManager.h"
#include "level/LevelFlowFixture.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace {

using Brevant::Analytics::Scripts::AnalyticsManager;
using Brevant::Analytics::Scripts::AnalyticsSetupError;
using Brevant::Analytics::Scripts::Quillmark;
using Brevant::Analytics::Scripts::QuillmarkCall;
using levelflow::LevelFinishStatus;
using levelflow::LevelManager;
using levelflow::probeConfig;
using Lines = std::vector<std::string>;

// The SDK calls, as the lines its file would hold.
class SentCalls : public platform::Trackable {
public:
    // OnCall is shared by the whole program rather than owned by an SDK object, so the destructor
    // has to take this listener off again or it would be called after its test.
    SentCalls() { Quillmark::OnCall.add(this, &SentCalls::hear); }
    ~SentCalls() override { Quillmark::OnCall.remove(this, &SentCalls::hear); }
    SentCalls(const SentCalls&) = delete;
    SentCalls& operator=(const SentCalls&) = delete;

    Lines lines;

private:
    void hear(const QuillmarkCall& call) { lines.push_back(call.toJson()); }
};

// The level is pasted in without escaping: started("4") gives {"call":"gameStarted","level":"4"}.
std::string started(const char* level) {
    return std::string(R"({"call":"gameStarted","level":")") + level + "\"}";
}
// The score is an int here, which matches because a whole score is written without a decimal
// point.
std::string finished(bool complete, int score, const char* level) {
    return std::string(R"({"call":"gameFinished","levelComplete":)") +
           (complete ? "true" : "false") + ",\"score\":" + std::to_string(score) + ",\"level\":\"" +
           level + "\"}";
}
std::string retried(const char* level) {
    return std::string(R"({"call":"customEvent","name":"guiClick:retry:)") + level + "\"}";
}

// The boot scene's cast: the game manager, the SDK and the analytics bridge, next to the
// level manager with two levels. The player stands on level 4 (0-based).
class AnalyticsManagerTest : public levelflow::LevelFlowTest {
protected:
    AnalyticsManagerTest() : manager(addManager({probeConfig("L0"), probeConfig("L1")}, 0)) {
        world.createObject("Game Manager").addComponent<Brevant::GameManager::GameManager>();
        world.createObject("Quillmark").addComponent<Quillmark>();
        // The bridge looks for the game manager and the SDK while it is being added, so it must
        // come after both.
        analytics = &world.createObject("Analytics").addComponent<AnalyticsManager>();
        store(4, 0);
    }

    // Builds and starts the level for the stored number.
    levelflow::ProbeLevel& startLevel() {
        manager.StartLevelWheneverReady();
        return *currentProbe();
    }

    LevelManager& manager;
    AnalyticsManager* analytics = nullptr;
    // Declared last, so it listens before the constructor's body builds the scene and stops before
    // the base class is torn down.
    SentCalls sent;
};

TEST_F(AnalyticsManagerTest, EachWayOfFinishingSendsItsCallsInOrder) {
    struct Case {
        const char* name;
        std::function<void(LevelManager&)> finish;
        // Only the two natural endings follow this verdict. The other cases set it opposite to the
        // result they expect, so a pass cannot come from the level's own judgement.
        bool won;  // what the level itself would judge
        Lines expected;
    };
    const Case cases[] = {
        {"natural win",
         [](LevelManager& m) { m.ForceFinish(); },
         true,
         {started("4"), finished(true, 50, "4")}},
        {"natural loss",
         [](LevelManager& m) { m.ForceFinish(); },
         false,
         {started("4"), finished(false, 50, "4")}},
        {"skip", [](LevelManager& m) { m.Skip(); }, false, {started("4"), finished(true, 50, "4")}},
        {"forced win",
         [](LevelManager& m) { m.ForceWin(); },
         false,
         {started("4"), finished(true, 50, "4")}},
        {"forced loss",
         [](LevelManager& m) { m.ForceLose(); },
         true,
         {started("4"), finished(false, 50, "4")}},
        {"draw",
         [](LevelManager&) {
             // A draw counts as not complete, although the level itself would have judged a win.
             LevelManager::CurrentLevel()->ForceFinishLevel(LevelFinishStatus::Draw);
         },
         true,
         {started("4"), finished(false, 50, "4")}},
        {"retry",
         [](LevelManager& m) { m.Retry(); },
         true,
         {started("4"), retried("4"), finished(false, 0, "4")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A win in the case before has moved the stored number on, so it is put back to 4 first.
        store(4, 0);
        manager.Initialize();  // a fresh level for number 4, whatever the last case left
        sent.lines.clear();
        startLevel().won = c.won;
        c.finish(manager);
        EXPECT_EQ(sent.lines, c.expected);
    }
}

// The two calls take their number from different places: the retry event reads the store at that
// moment (6), while the finish keeps the number the level started with (4).
TEST_F(AnalyticsManagerTest, TheRetryEventCarriesTheStoredLevelAsItIsAtTheFinish) {
    startLevel();
    store(6, 0);  // changed while the level ran
    sent.lines.clear();
    manager.Retry();
    EXPECT_EQ(sent.lines, (Lines{retried("6"), finished(false, 0, "4")}));
}

TEST_F(AnalyticsManagerTest, AWonLevelReportsItsOwnNumberAfterTheStoreHasMovedOn) {
    startLevel().won = true;
    manager.ForceFinish();
    // The win moved the store from 4 to 5, so this start reports 5, yet the finish before it still
    // says 4.
    startLevel();
    EXPECT_EQ(sent.lines, (Lines{started("4"), finished(true, 50, "4"), started("5")}));
}

// Initialize builds a level but does not start it, and a finish without a start must not be
// reported.
TEST_F(AnalyticsManagerTest, ALevelThatNeverStartedSendsNothingWhenSkippedOrRetried) {
    manager.Initialize();
    manager.Skip();
    manager.Retry();
    manager.ForceWin();
    EXPECT_TRUE(sent.lines.empty());
}

TEST_F(AnalyticsManagerTest, WhileDisabledItSendsNothing) {
    analytics->setEnabled(false);
    startLevel().won = true;
    manager.ForceFinish();
    EXPECT_TRUE(sent.lines.empty());

    analytics->setEnabled(true);
    // The win went unreported but still moved the store on, hence level 5 here.
    startLevel();
    manager.Retry();
    EXPECT_EQ(sent.lines, (Lines{started("5"), retried("5"), finished(false, 0, "5")}));
}

// --- the set-up test -----------------------------------------------------------------------

class AnalyticsSetupTest : public ::testing::Test {
protected:
    // Lets an exception thrown during a component's set-up reach the caller of addComponent, where
    // setUpError can catch it.
    AnalyticsSetupTest() { world.setRethrowErrors(true); }
    std::string setUpError() {
        try {
            world.createObject("Analytics").addComponent<AnalyticsManager>();
        } catch (const AnalyticsSetupError& e) {
            return e.what();
        }
        return "";
    }
    platform::World world;
};

// With both pieces missing the game manager is named, and adding only the SDK changes nothing, so
// the game manager is looked for first.
TEST_F(AnalyticsSetupTest, TheFirstMissingPieceOfTheSceneIsReported) {
    EXPECT_EQ(setUpError(), "No GameManager object found");
    world.createObject("Quillmark").addComponent<Quillmark>();
    EXPECT_EQ(setUpError(), "No GameManager object found");
    world.createObject("Game Manager").addComponent<Brevant::GameManager::GameManager>();
    EXPECT_EQ(setUpError(), "");
}

TEST_F(AnalyticsSetupTest, AMissingSdkReachesTheEnginesLog) {
    world.createObject("Game Manager").addComponent<Brevant::GameManager::GameManager>();
    // With rethrowing off, the same kind of failure no longer leaves addComponent but ends up as
    // one error in the log.
    world.setRethrowErrors(false);
    platform::LogCapture log;
    world.createObject("Analytics").addComponent<AnalyticsManager>();
    EXPECT_EQ(log.messages(platform::LogLevel::Error), Lines{"No Quillmark object found"});
}

}  // namespace
