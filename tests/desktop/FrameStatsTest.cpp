#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/FrameStats.h"

namespace {

using desktop::FrameStats;
using desktop::FrameTiming;

// A run of frames of one length, as `skystack play --stats` would count them.
struct FrameRun {
    int frames;
    double milliseconds;
    bool moving = true;
};

struct BusiestCase {
    const char* name;
    std::vector<FrameRun> runs;
    double framesPerSecond;
};

class BusiestSecondTest : public ::testing::TestWithParam<BusiestCase> {};

TEST_P(BusiestSecondTest, CountsTheSlowestSecondOfMoveFrames) {
    const BusiestCase& c = GetParam();
    FrameStats stats(FrameStats::TimePoint{});
    for (const FrameRun& run : c.runs) {
        for (int i = 0; i < run.frames; ++i) {
            stats.countFrame(FrameTiming{0.0, run.milliseconds, 0.0}, run.moving,
                             static_cast<float>(run.milliseconds / 1000.0), 5);
        }
    }
    EXPECT_NEAR(stats.busiestSecondFramesPerSecond(), c.framesPerSecond, 0.01);
    if (c.framesPerSecond > 0.0) {
        EXPECT_NEAR(stats.summary()["busiestSecondFramesPerSecond"].get<double>(),
                    c.framesPerSecond, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BusiestSecondTest,
    ::testing::Values(
        BusiestCase{"NoMoveFramesGiveNone", {{30, 10.0, false}}, 0.0},
        BusiestCase{"LessThanASecondCountsAllOfIt", {{10, 20.0}, {10, 30.0}}, 40.0},
        BusiestCase{"EvenFramesGiveTheirRate", {{300, 10.0}}, 100.0},
        // A slow second among fast ones shows, though the mean stays high.
        BusiestCase{"ASlowSecondAmongFastOnes", {{200, 5.0}, {40, 25.0}, {200, 5.0}}, 40.0},
        // Frames that do not move (the idle start view, slow or not) are not counted.
        BusiestCase{
            "FramesAtRestAreLeftOut", {{100, 10.0}, {20, 100.0, false}, {100, 10.0}}, 100.0}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
