/*
 * Feeds made-up frame times to a SceneScaleGovernor and checks the scale it settles on, with no
 * rendering involved. The helper gets its governor by value, so each case judges a copy of its own
 * from the start. The governors follow a 60 Hz budget except where the scale is fixed or the frame
 * time given is zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/SceneScale.h"

namespace {

using render::SceneScaleGovernor;

// The scale after each judgement of six frames that all took the given milliseconds.
std::vector<float> scalesAfter(SceneScaleGovernor governor, const std::vector<double>& frames) {
    std::vector<float> scales;
    for (const double milliseconds : frames) {
        for (int i = 0; i < 6; ++i)
            governor.moveFrameDrawn(milliseconds);
        scales.push_back(governor.scale());
    }
    return scales;
}

TEST(SceneScaleGovernorTest, StepsByTheTimesOfMovingFrames) {
    struct Case {
        const char* name;
        bool synced;
        std::vector<double> frames;  // each the time of six frames in a row
        std::vector<float> scales;   // the scale after each six
    };
    // The budget is 1000 / 60, about 16.67 ms. In the step-up case two slow sixes bring the scale
    // to 0.7; 9 ms is well within the budget but keeps 0.7, and only 6 ms brings 0.85 back.
    const Case cases[] = {
        {"frames in time keep the full scale", false, {10, 16, 16.6}, {1, 1, 1}},
        {"slow frames step down one step a judgement, to the lowest and no further",
         false,
         {40, 40, 40, 40, 40, 40},
         {0.85f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f}},
        {"a step up only where the larger share would keep clear of the budget",
         false,
         {40, 40, 9, 6},
         {0.85f, 0.7f, 0.7f, 0.85f}},
        {"synced frames take the budget and jitter round it: no step",
         true,
         {16.7, 17.5, 20},
         {1, 1, 1}},
        {"a synced frame that misses a refresh takes two", true, {33.3}, {0.85f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scalesAfter(SceneScaleGovernor(1000.0 / 60.0, c.synced), c.frames), c.scales);
    }
}

TEST(SceneScaleGovernorTest, OneSlowFrameAmongFastOnesMovesNothing) {
    // The mean of these six is (5 * 8 + 90) / 6, about 21.7 ms and over the budget, so judging by
    // the mean would step down here.
    SceneScaleGovernor governor(1000.0 / 60.0, false);
    for (const double milliseconds : {8.0, 8.0, 90.0, 8.0, 8.0, 8.0})
        governor.moveFrameDrawn(milliseconds);
    EXPECT_EQ(governor.scale(), 1.0f);
}

TEST(SceneScaleGovernorTest, AFixedScaleIgnoresTheFramesAndKeepsToTheRange) {
    EXPECT_EQ(scalesAfter(SceneScaleGovernor::fixed(0.7f), {100, 1}),
              (std::vector<float>{0.7f, 0.7f}));
    EXPECT_EQ(SceneScaleGovernor::fixed(0.1f).scale(), SceneScaleGovernor::kLowest);
    EXPECT_EQ(SceneScaleGovernor::fixed(3.0f).scale(), 1.0f);
    EXPECT_EQ(scalesAfter(SceneScaleGovernor(0.0, false), {100}), (std::vector<float>{1.0f}))
        << "without a display rate there is nothing to keep to";
}

}  // namespace
