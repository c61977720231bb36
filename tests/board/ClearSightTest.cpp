// What an eye sees of each tower past the others, and the camera that looks down steeply
// enough for a tall tower not to hide the one behind it.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "board/ClearSight.h"
#include "board/StageFit.h"

namespace {

using platform::Vec3;

constexpr Vec3 kEye{0, 8, -8};

TEST(ClearSight, ATallTowerHidesMostOfALowOneBehindItAndNothingBesideIt) {
    const TowerBox low{{0, 0, 1}, 0.8f, 0.8f};
    const TowerBox tall{{0, 0, 0}, 0.8f, 3.2f};
    const std::vector<float> behind = clearShares({low, tall}, kEye);
    ASSERT_EQ(behind.size(), 2u);
    EXPECT_LT(behind[0], 0.3f);
    EXPECT_FLOAT_EQ(behind[1], 1.0f) << "nothing stands in front of the tall one";

    const std::vector<float> aside = clearShares({low, {{3, 0, 0}, 0.8f, 3.2f}}, kEye);
    EXPECT_FLOAT_EQ(aside[0], 1.0f);
    EXPECT_TRUE(clearShares({}, kEye).empty());
}

float pitchOf(const StagePose& pose) {
    const Vec3 forward = pose.rotation * Vec3{0, 0, 1};
    return std::asin(-forward.y) * 180.0f / std::numbers::pi_v<float>;
}

TEST(StageFit, LooksDownMoreOnlyWhileATowerHidesAnother) {
    StageFit fit;
    fit.islandWidth = 4.1f;
    fit.islandDepth = 4.1f;
    fit.islandBelow = 4.0f;
    const platform::Rect screen{0, 0, 1, 1};
    const std::vector<TowerBox> apart{{{-1.5f, 0, 1.5f}, 0.8f, 0.8f},
                                      {{1.5f, 0, -1.5f}, 0.8f, 2.4f}};
    EXPECT_NEAR(pitchOf(fit.poseFor(9.0f / 16.0f, screen, apart)), fit.pitchDegrees, 1e-3f);

    const std::vector<TowerBox> inLine{{{0, 0, 1}, 0.8f, 0.8f}, {{0, 0, 0}, 0.8f, 2.4f}};
    const StagePose steep = fit.poseFor(9.0f / 16.0f, screen, inLine);
    EXPECT_GT(pitchOf(steep), fit.pitchDegrees + 5.0f);
    EXPECT_LE(pitchOf(steep), fit.steepestPitch + 1e-3f);
    const std::vector<float> shares = clearShares(inLine, steep.position);
    EXPECT_GE(shares[0], fit.leastClearShare);
}

}  // namespace
