/*
 * Walks the manager through Idle, Ready and Running, and checks for each operation what is
 * announced, what is stored and which level is current afterwards. A start request builds a level
 * if there is none, a finish stores progress before it is announced, and a finished level is no
 * longer listened to. Notifications are compared as ordered lists of names, so an extra or
 * misplaced one fails the test. Further tests call back into the manager from its own listeners,
 * destroy or replace a level while it runs, and push the stored numbers to their limits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelFlowFixture.h"
#include "platform/Log.h"

namespace levelflow {
namespace {

using ::testing::ElementsAre;
using Names = std::vector<std::string>;
using Operation = void (LevelManager::*)();

// The tests' own summary of two flags. Idle also covers a finished level that is still current, so
// it does not mean that CurrentLevel() is null.
enum class State { Idle, Ready, Running };

State stateOf(const LevelManager& manager) {
    // Asked first, so the result for a running level does not depend on what LevelIsReady() says
    // about it.
    if (manager.LevelStarted()) return State::Running;
    return manager.LevelIsReady() ? State::Ready : State::Idle;
}

// Two levels in play order, both built from their templates.
class LevelManagerStateTest : public LevelFlowTest {
protected:
    // The base fixture is complete before this initialiser runs, so addManager() can already use
    // its world.
    LevelManagerStateTest() : manager(addManager({probeConfig("L0"), probeConfig("L1")}, 0)) {}

    // Builds, starts and clears the notes: a Running level 0.
    void running() {
        manager.StartLevelWheneverReady();
        // On failure this returns from the helper only; the notes then stay uncleared and the test
        // goes on.
        ASSERT_EQ(stateOf(manager), State::Running);
        notes.clear();
    }

    // Refers into an object of the world, so a test that destroys that object must not touch this
    // member afterwards.
    LevelManager& manager;
};

TEST_F(LevelManagerStateTest, AStartRequestInIdleBuildsAndStartsTheLevelBeforeItReturns) {
    EXPECT_EQ(stateOf(manager), State::Idle);
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);

    manager.StartLevelWheneverReady();
    EXPECT_EQ(notes.names, (Names{"ready", "start"}));
    EXPECT_EQ(stateOf(manager), State::Running);
    EXPECT_FALSE(manager.LevelQueuedForStart());
    ProbeLevel* level = currentProbe();
    ASSERT_NE(level, nullptr);
    // The order matters: the level is filled and its UI prepared before it starts, and it
    // subscribes last.
    EXPECT_THAT(*level->calls, ElementsAre("fill", "prepareUI", "start", "subscribe"));

    // The queued request left OnLevelReady: a later readiness does not start anything by itself.
    manager.ForceLose();
    // Had the request stayed registered, this readiness would have added a second "start" to the
    // notes.
    manager.Initialize();
    EXPECT_EQ(notes.names, (Names{"ready", "start", "finish", "ready"}));
    EXPECT_EQ(stateOf(manager), State::Ready);
}

TEST_F(LevelManagerStateTest, AReadyLevelStartsOnRequestAndARunningOneIgnoresFurtherRequests) {
    manager.Initialize();
    EXPECT_EQ(notes.names, (Names{"ready"}));
    EXPECT_EQ(stateOf(manager), State::Ready);
    ProbeLevel* level = currentProbe();

    manager.StartLevelWheneverReady();
    manager.StartLevelWheneverReady();
    EXPECT_EQ(notes.names, (Names{"ready", "start"}));
    EXPECT_EQ(stateOf(manager), State::Running);
    // The same address shows that neither request built the level again.
    EXPECT_EQ(currentProbe(), level);
    EXPECT_EQ(std::count(level->calls->begin(), level->calls->end(), "start"), 1);
}

// One operation on a running level 0, with the progress, notifications and state expected after
// it.
struct FinishCase {
    const char* name;
    Operation operation;
    LevelFinishStatus status;
    std::int32_t levelAfter;  // from 0
    std::int32_t totalAfter;  // from 1000, the probe scoring 50
    Names notifications;
    State stateAfter;
    // True when the finished level stays current, false when the operation goes on to build
    // another one.
    bool sameLevelAfter;
};

TEST_F(LevelManagerStateTest, EveryFinishOfARunningLevelIsStoredAndAnnounced) {
    // Only a win moves the number from 0 to 1. The score of 50 is added to 1000 for a win and for
    // a loss, but not for a retry. ForceFinish forces no status, so the level's own judgement
    // counts, which for the probe is a loss unless won is set.
    const std::vector<FinishCase> cases{
        {"ForceWin",
         &LevelManager::ForceWin,
         LevelFinishStatus::Win,
         1,
         1050,
         {"finish"},
         State::Idle,
         true},
        {"ForceLose",
         &LevelManager::ForceLose,
         LevelFinishStatus::Lose,
         0,
         1050,
         {"finish"},
         State::Idle,
         true},
        {"ForceFinish, lost",
         &LevelManager::ForceFinish,
         LevelFinishStatus::None,
         0,
         1050,
         {"finish"},
         State::Idle,
         true},
        {"Skip",
         &LevelManager::Skip,
         LevelFinishStatus::Win,
         1,
         1050,
         {"finish", "ready"},
         State::Ready,
         false},
        {"Retry",
         &LevelManager::Retry,
         LevelFinishStatus::Retry,
         0,
         1000,
         {"finish", "ready"},
         State::Ready,
         false},
    };
    world.destroyImmediate(manager.object());  // each case gets a manager of its own
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.name);
        store(0, 1000);
        // Two levels with progress 0 or 1 make the pick certain: Skip leads to L1, Retry back to
        // L0.
        LevelManager& fresh = addManager({probeConfig("L0"), probeConfig("L1")}, 0);
        fresh.StartLevelWheneverReady();
        // Skip and Retry only request the old level's destruction, so its address can still be
        // compared after the call.
        const platform::Handle<BaseLevel> played = LevelManager::CurrentLevel();
        notes.clear();

        std::invoke(c.operation, fresh);

        EXPECT_EQ(notes.names, c.notifications);
        // Fatal, because the lines below read the first result.
        ASSERT_EQ(notes.results.size(), 1U);
        EXPECT_EQ(notes.results[0].ForcedStatus, c.status);
        // The result names the level that was played, even when a win has already moved the stored
        // number to 1.
        EXPECT_EQ(notes.results[0].LevelNumber, 0);
        EXPECT_EQ(storedLevel(), c.levelAfter);
        EXPECT_EQ(storedTotal(), c.totalAfter);
        EXPECT_EQ(stateOf(fresh), c.stateAfter);
        EXPECT_EQ(LevelManager::CurrentLevel() == played.get(), c.sameLevelAfter);
        if (!c.sameLevelAfter) {
            EXPECT_EQ(currentProbe()->LevelNumber(), c.levelAfter);
            EXPECT_EQ(LevelManager::CurrentLevelConfig()->assetName(),
                      "L" + std::to_string(c.levelAfter));
        }
        world.destroyImmediate(fresh.object());
    }
}

TEST_F(LevelManagerStateTest, ANaturalFinishCountsTheLevelsOwnJudgement) {
    store(0, 0);
    running();
    ProbeLevel* level = currentProbe();
    level->won = true;
    // Called on the level and not on the manager, so the manager learns of it only by listening to
    // the level.
    level->FinishLevel();
    EXPECT_EQ(notes.names, (Names{"finish"}));
    EXPECT_TRUE(notes.results.at(0).WinStatus);
    EXPECT_EQ(storedLevel(), 1);
    EXPECT_EQ(storedTotal(), 50);
    EXPECT_EQ(stateOf(manager), State::Idle);
    EXPECT_EQ(LevelManager::CurrentLevel(), level) << "the finished level stays current";

    // The next start request builds the next level and starts it at once.
    notes.clear();
    // The finished level is still current, yet the request must not start it again: the state is
    // Idle, so a new level is built from the stored number 1.
    manager.StartLevelWheneverReady();
    EXPECT_EQ(notes.names, (Names{"ready", "start"}));
    EXPECT_EQ(LevelManager::CurrentLevelConfig()->assetName(), "L1");
}

TEST_F(LevelManagerStateTest, SkipOrRetryOfALevelThatWasNotStartedRebuildsItAndStoresNothing) {
    const std::vector<Operation> operations{&LevelManager::Skip, &LevelManager::Retry};
    for (const Operation operation : operations) {
        store(0, 0);
        // Replaces whatever the previous round left, so each operation meets a level that is ready
        // but not started.
        manager.Initialize();
        const platform::Handle<BaseLevel> ready = LevelManager::CurrentLevel();
        notes.clear();

        std::invoke(operation, manager);

        // No "finish" appears: a level that never started has no result, so Skip does not advance
        // the number either.
        EXPECT_EQ(notes.names, (Names{"ready"}));
        EXPECT_EQ(storedLevel(), 0);
        EXPECT_EQ(storedTotal(), 0);
        EXPECT_EQ(stateOf(manager), State::Ready);
        EXPECT_NE(LevelManager::CurrentLevel(), ready.get());
        EXPECT_EQ(LevelManager::CurrentLevelConfig()->assetName(), "L0");
    }
}

TEST_F(LevelManagerStateTest, AForcedWinBeforeTheStartStaysWithTheLevelUntilItFinishes) {
    manager.Initialize();
    notes.clear();
    // Nothing is running, so the status is only remembered; announcing or storing it now would
    // count a level nobody has played.
    manager.ForceWin();
    EXPECT_TRUE(notes.names.empty());
    EXPECT_EQ(stateOf(manager), State::Ready);
    EXPECT_EQ(storedLevel(), 0);

    manager.StartLevelWheneverReady();
    EXPECT_EQ(stateOf(manager), State::Running);
    currentProbe()->FinishLevel();  // the level's own finish, judged as forced
    ASSERT_EQ(notes.results.size(), 1U);
    EXPECT_EQ(notes.results[0].ForcedStatus, LevelFinishStatus::Win);
    // The probe was not told that it won, so the true value can only come from the status forced
    // before the start.
    EXPECT_TRUE(notes.results[0].WinStatus);
    EXPECT_EQ(storedLevel(), 1);
}

TEST_F(LevelManagerStateTest, TheFinishedLevelIsNoLongerHeard) {
    running();
    ProbeLevel* level = currentProbe();
    manager.ForceLose();
    // If the manager still listened, this second finish would store number 1 and bring the total
    // from 50 to 100.
    level->ForceFinishLevel(LevelFinishStatus::Win);
    EXPECT_EQ(notes.names, (Names{"finish"}));
    EXPECT_EQ(storedLevel(), 0);
    EXPECT_EQ(storedTotal(), 50);
}

// Listeners that call back into the manager, once, while it announces.
class Reentry : public platform::Trackable {
public:
    explicit Reentry(LevelManager& manager) : manager_(&manager) {
        // The events are static and outlive this object, so the destructor has to take out both
        // registrations.
        LevelManager::OnLevelFinish.add(this, &Reentry::finished);
        LevelManager::OnLevelStart.add(this, &Reentry::started);
    }
    ~Reentry() override {
        LevelManager::OnLevelFinish.remove(this, &Reentry::finished);
        LevelManager::OnLevelStart.remove(this, &Reentry::started);
    }
    Reentry(const Reentry&) = delete;
    Reentry& operator=(const Reentry&) = delete;

    // Used once: the call is cleared before it is made, so an announcement caused by that call
    // cannot trigger it again.
    Operation onFinish = nullptr;
    Operation onStart = nullptr;
    std::vector<std::int32_t> storedLevelsSeen;
    std::vector<bool> startedSeen;

private:
    void finished(const LevelData&) {
        storedLevelsSeen.push_back(LevelManager::PlayerLevel());
        if (const auto call = std::exchange(onFinish, nullptr)) (manager_->*call)();
    }
    void started() {
        // Recorded before the call below, which may itself change the state.
        startedSeen.push_back(manager_->LevelStarted());
        if (const auto call = std::exchange(onStart, nullptr)) (manager_->*call)();
    }

    // Not owned; the manager has to exist for as long as calls are set here.
    LevelManager* manager_;
};

TEST_F(LevelManagerStateTest, AStartRequestFromAFinishListenerIsIgnored) {
    Reentry reentry(manager);
    reentry.onFinish = &LevelManager::StartLevelWheneverReady;
    // Starts the level before the finish listener has anything to do; onStart is empty, so the
    // start passes unnoticed.
    running();
    const platform::Handle<BaseLevel> played = LevelManager::CurrentLevel();

    manager.ForceWin();
    // No "ready" follows: the request is dropped, not postponed until the finish is over.
    EXPECT_EQ(notes.names, (Names{"finish"}));
    EXPECT_EQ(reentry.storedLevelsSeen, (std::vector<std::int32_t>{1}))
        << "the listeners find the new level number stored";
    EXPECT_EQ(stateOf(manager), State::Idle);
    EXPECT_EQ(LevelManager::CurrentLevel(), played.get());
}

TEST_F(LevelManagerStateTest, ASkipFromAFinishListenerKeepsTheNextLevelReady) {
    Reentry reentry(manager);
    reentry.onFinish = &LevelManager::Skip;
    running();

    // The Skip runs inside this call and makes a new level ready. When ForceLose resumes, it must
    // not reset that state to Idle as it would after a plain finish.
    manager.ForceLose();
    // A single "finish": the level has already ended when Skip is called, so it is not counted
    // again.
    EXPECT_EQ(notes.names, (Names{"finish", "ready"}));
    EXPECT_EQ(stateOf(manager), State::Ready);
    manager.StartLevelWheneverReady();
    EXPECT_EQ(stateOf(manager), State::Running);
}

TEST_F(LevelManagerStateTest, AStartListenerNeitherStartsTwiceNorLeavesAFinishedLevelRunning) {
    Reentry reentry(manager);
    reentry.onStart = &LevelManager::StartLevelWheneverReady;
    manager.StartLevelWheneverReady();
    EXPECT_EQ(notes.names, (Names{"ready", "start"}));
    EXPECT_EQ(reentry.startedSeen, (std::vector<bool>{false}))
        << "the level counts as started only after the start listeners";
    EXPECT_EQ(stateOf(manager), State::Running);

    manager.ForceLose();
    // This win arrives while the start is still being announced. Once the listeners return, the
    // manager must not mark the level as started, since it has already finished.
    reentry.onStart = &LevelManager::ForceWin;
    notes.clear();
    manager.StartLevelWheneverReady();
    EXPECT_EQ(notes.names, (Names{"ready", "start", "finish"}));
    EXPECT_EQ(stateOf(manager), State::Idle);
}

TEST_F(LevelManagerStateTest, WithNoCurrentLevelTheFinishesWarnAndDoNothing) {
    const platform::LogCapture log;
    // The order matches the expected warnings below, which are compared in sequence.
    const std::vector<Operation> operations{&LevelManager::Skip, &LevelManager::Retry,
                                            &LevelManager::ForceWin, &LevelManager::ForceLose,
                                            &LevelManager::ForceFinish};
    for (const Operation operation : operations) {
        std::invoke(operation, manager);
    }
    EXPECT_THAT(log.messages(platform::LogLevel::Warning),
                ElementsAre("There is no current level: Skip does nothing",
                            "There is no current level: Retry does nothing",
                            "There is no current level: ForceWin does nothing",
                            "There is no current level: ForceLose does nothing",
                            "There is no current level: ForceFinish does nothing"));
    EXPECT_TRUE(notes.names.empty());
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);
    EXPECT_EQ(stateOf(manager), State::Idle);
}

TEST_F(LevelManagerStateTest, ALevelDestroyedBehindTheManagersBackReadsAsNoLevel) {
    running();
    // Takes effect at once, without the manager being told; its started state dates from a level
    // that no longer exists.
    world.destroyImmediate(currentProbe()->object());
    EXPECT_EQ(LevelManager::CurrentLevel(), nullptr);
    const platform::LogCapture log;
    manager.ForceWin();
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning,
                             "There is no current level: ForceWin does nothing"));

    // A running level would make the manager ignore this request. Here it has to notice that the
    // level is gone and build another.
    manager.StartLevelWheneverReady();
    EXPECT_EQ(notes.names, (Names{"ready", "start"})) << "a new level is built and started";
    EXPECT_EQ(stateOf(manager), State::Running);
}

TEST_F(LevelManagerStateTest, ARunningLevelThatIsReplacedIsNoLongerHeard) {
    running();
    ProbeLevel* replaced = currentProbe();
    manager.Initialize();  // a second boot while the level runs
    EXPECT_EQ(stateOf(manager), State::Ready);
    EXPECT_NE(currentProbe(), replaced);

    // Both levels exist at this point, so a manager that still listened to the old one would store
    // a win that is not the current level's.
    replaced->ForceFinishLevel(LevelFinishStatus::Win);  // still there until the frame ends
    EXPECT_EQ(notes.names, (Names{"ready"}));
    EXPECT_EQ(storedLevel(), 0);
    manager.StartLevelWheneverReady();
    EXPECT_EQ(stateOf(manager), State::Running) << "the new level starts as any ready one";
}

TEST_F(LevelManagerStateTest, TheStoredProgressSaturatesInsteadOfWrappingAround) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kBottom = std::numeric_limits<std::int32_t>::min();
    // The win would take the number one past the top, and the score of 50 would take the total 40
    // past it; both have to stop at the top.
    store(kTop, kTop - 10);
    running();
    manager.ForceWin();
    EXPECT_EQ(storedLevel(), kTop);
    EXPECT_EQ(storedTotal(), kTop);

    // The lower bound works alike: five above the bottom, minus 50, must give the bottom and not a
    // large positive total.
    store(0, kBottom + 5);
    manager.StartLevelWheneverReady();
    // Set after the request, because the request builds a new probe with its usual score.
    currentProbe()->score = -50;
    manager.ForceLose();
    EXPECT_EQ(storedTotal(), kBottom);
}

// The first manager keeps its place. The later one requests the destruction of its whole object as
// soon as it is added, and the object is gone after the next frame.
TEST_F(LevelManagerStateTest, ALaterManagerDestroysItsOwnObject) {
    platform::SceneObject& other = world.createObject("Second Manager");
    const platform::Handle<LevelManager> second = &other.addComponent<LevelManager>();
    EXPECT_EQ(LevelManager::Instance(), &manager);
    EXPECT_TRUE(other.destroyRequested());
    world.runFrame(1.0f / 60.0f);
    EXPECT_FALSE(second.live());
    EXPECT_EQ(LevelManager::Instance(), &manager);
}

}  // namespace
}  // namespace levelflow
