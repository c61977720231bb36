/*
 * Checks how a scaled game time and the physics step move together in a world, and how both return
 * to normal. The scaler is driven through static calls and remembers its normal step and scaled
 * state between them, so the fixture resets it around each test. Its normal step comes from the
 * first component to go through start-up, which needs a frame to run. The later tests cover calls
 * made before that start-up, repeated scaling and refused factors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "util/TimeScaler.h"

namespace {

using Brevant::Utils::TimeScaler;
using platform::LogLevel;

constexpr const char* kNotAttached =
    "Attach timescaler to a vorel game object, you may see unexpected behavior if you don't.";
constexpr const char* kAlreadyScaled =
    "Time is already scaled, pretending to scale vorel default time scale.";

class TimeScalerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the world's step is set, so no normal step or scaling left by an earlier
        // test can take part in this one.
        TimeScaler::ResetForNewRun();
        world.setRethrowErrors(true);
        world.setFixedDeltaTime(0.02f);
    }
    // The remembered state would outlive this test's world, so it is cleared for whatever test
    // runs next.
    void TearDown() override { TimeScaler::ResetForNewRun(); }

    // A TimeScaler that has gone through its start-up.
    void startTimeScaler() {
        // Adding the component is not enough: the start-up that records the normal step happens in
        // the frame that follows.
        world.createObject("Time").addComponent<TimeScaler>();
        world.runFrame(1.0f / 60.0f);
    }
    // Compares with a small tolerance, because products such as 0.25f * 0.02f need not be the same
    // float as the literal 0.005f.
    void expectTime(float scale, float fixedStep) const {
        EXPECT_FLOAT_EQ(world.timeScale(), scale);
        EXPECT_FLOAT_EQ(world.fixedDeltaTime(), fixedStep);
    }

    platform::World world;
    platform::LogCapture log;
};

TEST_F(TimeScalerTest, ScalesTimeAndTheFixedStepTogetherAndGoesBack) {
    startTimeScaler();
    TimeScaler::ScaleVorelTime(0.25f);
    expectTime(0.25f, 0.005f);
    EXPECT_TRUE(TimeScaler::TimeAlreadyScaled());
    TimeScaler::SetVorelTimeScalesToNormal();
    expectTime(1.0f, 0.02f);
    EXPECT_FALSE(TimeScaler::TimeAlreadyScaled());

    TimeScaler::ScaleVorelTime(3.0f);
    expectTime(3.0f, 0.06f);
    TimeScaler::ScaleVorelTime(0.0f);  // a pause stops the fixed step too
    expectTime(0.0f, 0.0f);
    TimeScaler::SetVorelTimeScalesToNormal();
    expectTime(1.0f, 0.02f);
}

TEST_F(TimeScalerTest, ReturningToNormalWhenNotScaledChangesAndLogsNothing) {
    startTimeScaler();
    world.setTimeScale(0.7f);  // set by someone else
    TimeScaler::SetVorelTimeScalesToNormal();
    expectTime(0.7f, 0.02f);
    EXPECT_TRUE(log.entries().empty());
}

// The second factor replaces the first and applies to the normal step. Scaling by 0.5 and then by
// 2 gives 2 and 0.04; compounding would give 1 and 0.02.
TEST_F(TimeScalerTest, ScalingWhileScaledWarnsOnceAndDoesNotCompound) {
    startTimeScaler();
    const std::pair<float, float> seconds[] = {{0.5f, 0.01f}, {2.0f, 0.04f}};
    for (const auto& [factor, fixedStep] : seconds) {
        log.clear();
        TimeScaler::ScaleVorelTime(0.5f);
        TimeScaler::ScaleVorelTime(factor);
        expectTime(factor, fixedStep);
        EXPECT_EQ(log.count(LogLevel::Warning, kAlreadyScaled), 1u);
        EXPECT_EQ(log.entries().size(), 1u);
        // Ends the scaling, so that the first call of the next round is not itself a repeat that
        // warns.
        TimeScaler::SetVorelTimeScalesToNormal();
    }
}

// The step goes from 0.02 to 0.01 before the frame that starts the component, so 0.01 is recorded.
// The later 0.05 is ignored even by a second component: half speed gives 0.005, not 0.025.
TEST_F(TimeScalerTest, TheNormalStepIsTheOneTheFirstTimeScalerFoundAtItsStart) {
    world.createObject("Time").addComponent<TimeScaler>();
    world.setFixedDeltaTime(0.01f);  // before the start-up: this one counts
    world.runFrame(1.0f / 60.0f);
    world.setFixedDeltaTime(0.05f);
    startTimeScaler();  // a later one changes nothing
    EXPECT_FLOAT_EQ(TimeScaler::DefaultFixedDeltaTime(), 0.01f);
    TimeScaler::ScaleVorelTime(0.5f);
    expectTime(0.5f, 0.005f);
    TimeScaler::SetVorelTimeScalesToNormal();
    expectTime(1.0f, 0.01f);
}

// With no recorded step the world's current 0.02 serves as the normal one, giving 0.01 at half
// speed and 0.02 again afterwards. Both calls still take effect, and each reports the error.
TEST_F(TimeScalerTest, BeforeAnyTimeScalerStartedItReportsAndKeepsTheWorldsStep) {
    world.createObject("Time").addComponent<TimeScaler>();  // created, not started yet
    TimeScaler::ScaleVorelTime(0.5f);
    expectTime(0.5f, 0.01f);
    EXPECT_EQ(log.count(LogLevel::Error, kNotAttached), 1u);
    TimeScaler::SetVorelTimeScalesToNormal();
    expectTime(1.0f, 0.02f);
    EXPECT_EQ(log.count(LogLevel::Error, kNotAttached), 2u);
}

// When this component starts, the world's step is already halved to 0.01. Recording that as normal
// would leave physics at half its step for good, so the 0.02 from before the scaling has to win.
TEST_F(TimeScalerTest, ATimeScalerStartingDuringAnEarlyScalingKeepsTheNormalStep) {
    TimeScaler::ScaleVorelTime(0.5f);
    startTimeScaler();
    EXPECT_FLOAT_EQ(TimeScaler::DefaultFixedDeltaTime(), 0.02f);
    log.clear();
    TimeScaler::SetVorelTimeScalesToNormal();
    expectTime(1.0f, 0.02f);
    EXPECT_TRUE(log.entries().empty());
}

// The refused calls come while time is already scaled, which shows that a bad factor neither
// resets the running scaling nor logs the repeat warning before it throws.
TEST_F(TimeScalerTest, AFactorThatIsNoTimeScaleIsRefusedAndChangesNothing) {
    startTimeScaler();
    TimeScaler::ScaleVorelTime(0.5f);
    for (const float bad : {-1.0f, std::nanf(""), INFINITY}) {
        EXPECT_THROW(TimeScaler::ScaleVorelTime(bad), std::invalid_argument) << bad;
        expectTime(0.5f, 0.01f);
    }
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
