/*
 * Checks the easing curves as plain functions of a float: exact ends and clamping, sample values
 * worked out by hand, then symmetry and steady climbing over a fine grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/Ease.h"

namespace {

using platform::Ease;
using platform::evaluate;

// Only the first test loops over this list, so a new curve must be added here to have its ends
// checked.
constexpr Ease kAll[] = {Ease::Linear, Ease::InOutQuad, Ease::InOutBounce, Ease::OutQuad};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHoldsOutsideTheRange) {
    for (Ease ease : kAll) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(evaluate(ease, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so an ordinary clamp could let it through; the
        // curves must answer 0.
        EXPECT_EQ(evaluate(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(EaseTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InOutQuad at 0.75 is 1 - 2 * 0.25 * 0.25 =
    // 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        // The second half first lands on 1 at 0.5 + 0.5 / 2.75 and bounces back below it.
        {Ease::InOutBounce, 0.5f + 0.5f / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.8f, 0.88625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, InOutCurvesAreSymmetricAndQuadraticsClimbSteadily) {
    float previousQuad = 0.0f;
    float previousOut = 0.0f;
    // Both ends are left out, so the first strict comparison is with the value 0 at t = 0. The
    // bounce is only held within 0 and 1, since it falls back between landings.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        EXPECT_NEAR(evaluate(Ease::InOutBounce, t) + evaluate(Ease::InOutBounce, 1.0f - t), 1.0f,
                    1e-5f);
        EXPECT_NEAR(evaluate(Ease::InOutQuad, t) + evaluate(Ease::InOutQuad, 1.0f - t), 1.0f,
                    1e-5f);
        EXPECT_GT(evaluate(Ease::InOutQuad, t), previousQuad);
        EXPECT_GT(evaluate(Ease::OutQuad, t), previousOut);
        EXPECT_GE(evaluate(Ease::InOutBounce, t), 0.0f);
        EXPECT_LE(evaluate(Ease::InOutBounce, t), 1.0f);
        previousQuad = evaluate(Ease::InOutQuad, t);
        previousOut = evaluate(Ease::OutQuad, t);
    }
}

}  // namespace
