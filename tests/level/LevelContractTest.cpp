/*
 * Fixes what a single level promises when it stands in a world without a level manager: the order
 * of its hooks, the result it hands to finish listeners, and when its calculators are asked. The
 * probe level and the test's listeners write into one shared list, so calls made inside the level
 * and notifications sent out of it appear in their true order. The closing test covers the text
 * form of a result and needs no world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelFlowFixture.h"

namespace levelflow {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A probe level standing in the world on its own, initialised with a probe configuration;
// a listener on its finish collects the results and writes into the level's call log.
class LevelContractTest : public LevelFlowTest {
protected:
    ProbeLevel& makeLevel() {
        ProbeLevel& level = world.createObject("Probe").addComponent<ProbeLevel>();
        level.InitializeLevel(probeConfig("Probe"));
        // Initialisation has already logged "fill" and "prepareUI"; clearing them lets a test list
        // just the calls that it causes itself.
        level.calls->clear();
        return level;
    }

    void listen(ProbeLevel& level) {
        // Sharing the level's own vector, rather than copying it, is what interleaves "OnStart"
        // and "OnFinish" with the hook calls. Each call of `listen` points the fixture at the
        // latest level.
        calls = level.calls;
        level.OnFinish.add(this, &LevelContractTest::onFinish);
        level.OnStart.add(this, &LevelContractTest::onStart);
        level.OnSatisfactionChanged.add(this, &LevelContractTest::onSatisfaction);
    }

    void onFinish(const LevelData& data) {
        calls->push_back("OnFinish");
        results.push_back(data);
    }
    void onStart() { calls->push_back("OnStart"); }
    void onSatisfaction(float value) { satisfactions.push_back(value); }

    std::shared_ptr<std::vector<std::string>> calls;
    std::vector<LevelData> results;
    std::vector<float> satisfactions;
};

TEST_F(LevelContractTest, InitialisationReadsTheLevelNumberThenFillsThenHandsOverTheViews) {
    // The number is read from the store during initialisation, so it has to be stored before that
    // call.
    store(3, 0);
    ProbeLevel& level = world.createObject("Probe").addComponent<ProbeLevel>();
    const auto config = probeConfig("Probe");
    level.InitializeLevel(config);
    EXPECT_EQ(level.LevelNumber(), 3);
    EXPECT_EQ(level.LevelConfig(), config.get());
    EXPECT_THAT(*level.calls, ElementsAre("fill", "prepareUI"));
    EXPECT_FALSE(level.ForcedToFinish());
    EXPECT_EQ(level.ForcedFinishStatus(), LevelFinishStatus::None);
}

TEST_F(LevelContractTest,
       StartAttachesTheLevelBeforeAnnouncingItAndFinishDetachesItBeforeTheResult) {
    ProbeLevel& level = makeLevel();
    listen(level);
    level.StartLevel();
    level.FinishLevel();
    // The level is unsubscribed before money and score are calculated, so its subscriptions are
    // gone by the time the result is put together and announced.
    EXPECT_THAT(*calls, ElementsAre("start", "subscribe", "OnStart", "unsubscribe", "money",
                                    "score", "isWon", "satisfaction", "OnFinish"));
}

// One row of the result table. The level's own answers often contradict the expected ones, so a
// row shows who decided: a forced Lose with a level that would win at 0.9 still gives false and 0.
struct FinishCase {
    const char* name;
    LevelFinishStatus forced;
    bool levelWouldWin;
    float levelSatisfaction;
    bool expectedWin;
    float expectedSatisfaction;
    std::int32_t expectedMoney;
    std::int32_t expectedScore;
    std::vector<std::string> expectedCalls;
};

TEST_F(LevelContractTest, TheForcedStatusDecidesTheResult) {
    // With a forced Win, Lose or Draw the status settles win and satisfaction, so neither "isWon"
    // nor "satisfaction" is called. Retry goes further and skips money and score as well, leaving
    // both at 0 although the probe would answer 7 and 50.
    const std::vector<std::string> moneyAndScore{"unsubscribe", "money", "score", "OnFinish"};
    const std::vector<FinishCase> cases{
        {"None judges itself, satisfaction unclamped",
         LevelFinishStatus::None,
         true,
         1.5f,
         true,
         1.5f,
         7,
         50,
         {"unsubscribe", "money", "score", "isWon", "satisfaction", "OnFinish"}},
        {"None that the level calls lost",
         LevelFinishStatus::None,
         false,
         -0.25f,
         false,
         -0.25f,
         7,
         50,
         {"unsubscribe", "money", "score", "isWon", "satisfaction", "OnFinish"}},
        {"Win is exactly 1", LevelFinishStatus::Win, false, 0.25f, true, 1.0f, 7, 50,
         moneyAndScore},
        {"Lose is exactly 0", LevelFinishStatus::Lose, true, 0.9f, false, 0.0f, 7, 50,
         moneyAndScore},
        {"Draw still asks money and score", LevelFinishStatus::Draw, true, 0.9f, false, 0.0f, 7, 50,
         moneyAndScore},
        {"Retry counts nothing and asks nothing",
         LevelFinishStatus::Retry,
         true,
         0.9f,
         false,
         0.0f,
         0,
         0,
         {"unsubscribe", "OnFinish"}},
        {"a status outside the enumeration", static_cast<LevelFinishStatus>(9), true, 0.9f, false,
         0.0f, 7, 50, moneyAndScore},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The level takes number 4 when it is made; the store is changed to 9 before the finish,
        // and the result must still say 4.
        store(4, 0);
        ProbeLevel& level = makeLevel();
        level.won = c.levelWouldWin;
        level.satisfaction = c.levelSatisfaction;
        listen(level);
        // All cases run in one fixture, so old results are dropped to let the size check see this
        // case alone.
        results.clear();
        store(9, 0);  // the result keeps the number read at initialisation

        // The level was not started, and finishing works all the same: "unsubscribe" is called
        // without an earlier "subscribe".
        level.ForceFinishLevel(c.forced);

        EXPECT_THAT(*calls, ::testing::ElementsAreArray(c.expectedCalls));
        ASSERT_EQ(results.size(), 1U);
        const LevelData& result = results.front();
        EXPECT_EQ(result.ForcedStatus, c.forced);
        EXPECT_EQ(result.WinStatus, c.expectedWin);
        EXPECT_EQ(result.Satisfaction, c.expectedSatisfaction);
        EXPECT_EQ(result.EarnedMoney, c.expectedMoney);
        EXPECT_EQ(result.Score, c.expectedScore);
        EXPECT_EQ(result.LevelNumber, 4);
        // None passed to the forcing call does not count as forced; the level then judges itself
        // as in a plain finish.
        EXPECT_EQ(level.ForcedToFinish(), c.forced != LevelFinishStatus::None);
        EXPECT_EQ(level.ForcedFinishStatus(), c.forced);
    }
}

TEST_F(LevelContractTest, AFinishThatNobodyHearsJudgesNothing) {
    ProbeLevel& level = makeLevel();
    level.FinishLevel();
    level.ForceFinishLevel(LevelFinishStatus::Win);
    // One "unsubscribe" for each of the two finishes and no calculator call: the result is worked
    // out only when somebody listens for it.
    EXPECT_THAT(*level.calls, ElementsAre("unsubscribe", "unsubscribe"));
    EXPECT_EQ(level.ForcedFinishStatus(), LevelFinishStatus::Win) << "the status stays set";
}

TEST_F(LevelContractTest, EverySecondFinishBuildsAFreshResult) {
    ProbeLevel& level = makeLevel();
    listen(level);
    level.ForceFinishLevel(LevelFinishStatus::Lose);
    level.won = true;
    // Passing None replaces the earlier Lose, so the second result follows `won`. The first result
    // is a copy in the vector and keeps its false.
    level.ForceFinishLevel(LevelFinishStatus::None);
    ASSERT_EQ(results.size(), 2U);
    EXPECT_FALSE(results[0].WinStatus);
    EXPECT_TRUE(results[1].WinStatus);
    EXPECT_FALSE(level.ForcedToFinish()) << "None is no forced status";
}

TEST_F(LevelContractTest, SatisfactionChangesAreClampedWhileTheResultIsNot) {
    ProbeLevel& level = makeLevel();
    level.SatisfactionChanged();
    EXPECT_THAT(*level.calls, IsEmpty()) << "nobody listens: the level is not asked";

    listen(level);
    // The notification limits the value to the range 0 to 1: 1.5 arrives as 1, -0.5 as 0, and 0.4
    // unchanged.
    for (const float value : {1.5f, -0.5f, 0.4f}) {
        level.satisfaction = value;
        level.SatisfactionChanged();
    }
    EXPECT_THAT(satisfactions, ElementsAre(1.0f, 0.0f, 0.4f));

    // The same 1.5 that was just announced as 1 goes into the result as it is, so the two paths
    // can report different numbers for one level.
    level.satisfaction = 1.5f;
    level.FinishLevel();
    ASSERT_EQ(results.size(), 1U);
    EXPECT_EQ(results.front().Satisfaction, 1.5f);
}

TEST(LevelDataText, ReadsAsTheFrameworkWritesIt) {
    // Whole satisfaction values print without a decimal part: "0" here and "1" further down, but
    // "0.5" for a half.
    EXPECT_EQ(LevelData().ToString(),
              "EarnedMoney: 0, Score: 0, WinStatus: False, Satisfaction: 0, ForcedTo?: None, "
              "LevelNumber 0");

    LevelData finished;
    finished.EarnedMoney = 10;
    finished.Score = 100;
    finished.Satisfaction = 0.5f;
    finished.LevelNumber = 3;
    EXPECT_EQ(finished.ToString(),
              "EarnedMoney: 10, Score: 100, WinStatus: False, Satisfaction: 0.5, ForcedTo?: None, "
              "LevelNumber 3");

    LevelData odd;
    odd.EarnedMoney = -5;
    odd.Score = 2147483647;
    odd.WinStatus = true;
    odd.Satisfaction = 1.0f;
    // A status without a name is printed as its number, so text can be made from any stored value.
    odd.ForcedStatus = static_cast<LevelFinishStatus>(-2);
    odd.LevelNumber = 12;
    EXPECT_EQ(odd.ToString(),
              "EarnedMoney: -5, Score: 2147483647, WinStatus: True, Satisfaction: 1, ForcedTo?: "
              "-2, LevelNumber 12");

    const std::vector<std::pair<LevelFinishStatus, const char*>> names{
        {LevelFinishStatus::Win, "Win"},
        {LevelFinishStatus::Lose, "Lose"},
        {LevelFinishStatus::Draw, "Draw"},
        {LevelFinishStatus::Retry, "Retry"}};
    for (const auto& [status, name] : names) {
        LevelData data;
        data.ForcedStatus = status;
        // The trailing comma makes the whole name match, so a longer word that merely begins with
        // it would fail.
        EXPECT_NE(data.ToString().find(std::string("ForcedTo?: ") + name + ","), std::string::npos)
            << name;
    }
}

}  // namespace
}  // namespace levelflow
