/*
 * Pins down the rotation maths: the Euler angle convention, look rotations, the angle between two
 * rotations and slerp. Different angles or quaternions can stand for one rotation, so the tests
 * compare through helpers that ignore such differences: angles the short way round the circle,
 * rotations by the angle between them. Since those helpers accept 0 and 360 as equal, the range of
 * angles read back is checked separately. The rotation helper relies on angleBetween, which has a
 * test of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Math.h"

namespace {

using platform::angleBetween;
using platform::Quat;
using platform::slerp;
using platform::Vec3;

constexpr Vec3 kRight{1, 0, 0};
constexpr float kVectorTolerance = 1e-4f;
constexpr float kDegreeTolerance = 0.05f;

// Difference of two angles in degrees, the short way round the circle.
float angleDistance(float a, float b) {
    // The remainder is at most one turn, but may be the long way round: 359 and 1 differ by 358,
    // and the smaller of 358 and 2 is the answer.
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Compares axis by axis modulo a full turn, so it suits only angles that have one expected
// spelling. Where several triples mean the same rotation, use expectSameRotation.
void expectSameAngles(Vec3 actual, Vec3 expected) {
    EXPECT_LT(angleDistance(actual.x, expected.x), kDegreeTolerance)
        << actual << " vs " << expected;
    EXPECT_LT(angleDistance(actual.y, expected.y), kDegreeTolerance)
        << actual << " vs " << expected;
    EXPECT_LT(angleDistance(actual.z, expected.z), kDegreeTolerance)
        << actual << " vs " << expected;
}

// The range is half open: 360 itself is refused, because it must be written as 0.
void expectInRange(Vec3 angles) {
    for (const float a : {angles.x, angles.y, angles.z}) {
        EXPECT_GE(a, 0.0f) << angles;
        EXPECT_LT(a, 360.0f) << angles;
    }
}

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kVectorTolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, kVectorTolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, kVectorTolerance) << actual << " vs " << expected;
}

// Passes for q and -q alike, which a comparison of the four components would not.
void expectSameRotation(Quat actual, Quat expected) {
    EXPECT_LT(angleBetween(actual, expected), kDegreeTolerance) << actual << " vs " << expected;
}

float norm(Quat q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

TEST(MathEulerTest, CanonicalAnglesRoundTrip) {
    // Pitch within (-90, 90), written in [0, 360); yaw and roll anywhere.
    const std::vector<Vec3> angles{{0, 0, 0},      {10, 20, 30},    {45, 0, 0},     {0, 90, 0},
                                   {0, 0, 90},     {330, 315, 300}, {80, 200, 359}, {300, 45, 200},
                                   {275, 10, 170}, {0, 180, 0},     {89, 1, 1}};
    for (const Vec3 e : angles) {
        const Vec3 back = Quat::fromEulerDegrees(e).eulerDegrees();
        expectSameAngles(back, e);
        expectInRange(back);
    }
}

TEST(MathEulerTest, AnglesAreReadBackInZeroTo360) {
    expectSameAngles(Quat::fromEulerDegrees({-30, -45, -60}).eulerDegrees(), {330, 315, 300});
    // Whole turns drop out: 390 - 360 = 30, 740 - 720 = 20 and -330 + 360 = 30.
    expectSameAngles(Quat::fromEulerDegrees({390, 740, -330}).eulerDegrees(), {30, 20, 30});
    // Tiny negative angles are the risky input for the half-open range: adding 360 to one that is
    // small enough rounds to exactly 360 in a float.
    expectInRange(Quat::fromEulerDegrees({-0.0001f, -0.0001f, -0.0001f}).eulerDegrees());
}

TEST(MathEulerTest, APitchBeyondAQuarterIsReadBackAsAnEquivalentRotation) {
    // The rotation is kept; its angles are rewritten with the pitch folded into (-90, 90).
    for (const Vec3 e : std::vector<Vec3>{{120, 0, 0}, {120, 30, 40}, {200, 10, 0}}) {
        const Quat q = Quat::fromEulerDegrees(e);
        const Vec3 back = q.eulerDegrees();
        expectSameRotation(Quat::fromEulerDegrees(back), q);
        expectInRange(back);
    }
    // The pitch folds to 180 - 120 = 60, and yaw and roll each gain half a turn to keep the
    // rotation the same.
    expectSameAngles(Quat::fromEulerDegrees({120, 0, 0}).eulerDegrees(), {60, 180, 180});
}

// Here yaw and roll turn about the same vertical line, so only their combination is left to read
// back. With roll 0, {90, 30, 20} has to come back with yaw 30 - 20 = 10, and {270, 30, 20} with
// yaw 30 + 20 = 50.
TEST(MathEulerTest, AtAStraightUpOrDownPitchTheRollFoldsIntoTheYaw) {
    for (const Vec3 e :
         std::vector<Vec3>{{90, 30, 20}, {270, 30, 20}, {90, 0, 45}, {270, 300, 0}}) {
        const Quat q = Quat::fromEulerDegrees(e);
        const Vec3 back = q.eulerDegrees();
        expectSameRotation(Quat::fromEulerDegrees(back), q);
        EXPECT_LT(angleDistance(back.z, 0), kDegreeTolerance) << back;
        EXPECT_LT(angleDistance(back.x, e.x), kDegreeTolerance) << back;
    }
}

struct ConventionCase {
    Vec3 euler;
    Vec3 vector;
    Vec3 expected;
};

TEST(MathEulerTest, RollThenPitchThenYawAboutTheParentsAxes) {
    const std::vector<ConventionCase> cases{
        {{0, 90, 0}, Vec3::forward(), kRight},      // yaw turns forward to the right
        {{90, 0, 0}, Vec3::forward(), {0, -1, 0}},  // pitch tips forward down
        {{0, 0, 90}, kRight, Vec3::up()},           // roll lifts the right side up
        // The order shows where two angles meet: the first wrong order changes the result.
        {{90, 90, 0}, Vec3::forward(), {0, -1, 0}},  // pitch before yaw
        {{0, 90, 90}, Vec3::up(), Vec3::forward()},  // roll before yaw
        {{90, 0, 90}, kRight, Vec3::forward()},      // roll before pitch
    };
    for (const auto& c : cases) {
        expectNear(Quat::fromEulerDegrees(c.euler) * c.vector, c.expected);
    }
}

// The directions have various lengths, so the result may depend only on where they point. A
// direction fixes two of the three angles; the level right axis and the upward up axis fix the
// roll.
TEST(MathLookRotationTest, PointsForwardAlongTheDirectionWithoutRoll) {
    const std::vector<Vec3> directions{{1, 0, 0}, {0, 0, -1},          {-1, 0, 0},    {0, 0, 1},
                                       {1, 1, 1}, {0.3f, -0.8f, 0.2f}, {-2, 0.5f, -3}};
    for (const Vec3 f : directions) {
        SCOPED_TRACE(::testing::Message() << "forward " << f);
        const Quat q = Quat::lookRotation(f);
        EXPECT_NEAR(norm(q), 1.0f, kVectorTolerance);
        expectNear(q * Vec3::forward(), platform::normalized(f));
        EXPECT_NEAR((q * kRight).y, 0.0f, kVectorTolerance) << "the right axis must stay level";
        EXPECT_GT((q * Vec3::up()).y, 0.0f) << "upside down";
    }
    expectSameRotation(Quat::lookRotation({1, 0, 0}), Quat::fromEulerDegrees({0, 90, 0}));
    expectSameRotation(Quat::lookRotation({0, 0, -1}), Quat::fromEulerDegrees({0, 180, 0}));
    // Down and forward in equal parts is a pitch of 45, as a positive pitch tips forward down.
    expectSameRotation(Quat::lookRotation({0, -1, 1}), Quat::fromEulerDegrees({45, 0, 0}));
}

TEST(MathLookRotationTest, FollowsTheUpHintAndCopesWhenForwardIsParallelToIt) {
    const Quat rolled = Quat::lookRotation(Vec3::forward(), kRight);
    expectNear(rolled * Vec3::forward(), Vec3::forward());
    expectNear(rolled * Vec3::up(), kRight);

    // Straight down or up is parallel to the default up hint, so no roll is preferred. Only unit
    // length and direction are checked.
    for (const Vec3 f : std::vector<Vec3>{{0, -1, 0}, {0, 3, 0}}) {
        const Quat q = Quat::lookRotation(f);
        EXPECT_NEAR(norm(q), 1.0f, kVectorTolerance);
        expectNear(q * Vec3::forward(), platform::normalized(f));
    }
    // A zero vector has no direction to look along, so the result is exactly the identity.
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
}

TEST(MathAngleBetweenTest, IsPreciseForSmallAnglesAndIgnoresTheSign) {
    for (const Vec3 e : std::vector<Vec3>{{0, 0, 0}, {90, 30, 20}, {10, 200, 300}}) {
        const Quat q = Quat::fromEulerDegrees(e);
        EXPECT_LT(angleBetween(q, q), 1e-3f) << e;
        // The arccosine of a float dot product would fail here: half of 0.01 degrees has a cosine
        // about 4e-9 below 1, which rounds to 1 and gives an angle of 0. The axis is not unit
        // length, and that must not stretch the angle.
        EXPECT_NEAR(angleBetween(q, q * Quat::angleAxis(0.01f, {0, 1, 1})), 0.01f, 1e-3f) << e;
        EXPECT_LT(angleBetween(q, Quat{-q.x, -q.y, -q.z, -q.w}), 1e-3f) << e;
    }
    EXPECT_NEAR(angleBetween(Quat::identity(), Quat::angleAxis(270, Vec3::up())), 90.0f, 1e-3f);
}

TEST(MathSlerpTest, TakesTheShortWay) {
    const Quat start = Quat::identity();
    const Quat quarter = Quat::angleAxis(90, Vec3::up());
    // The same rotation with the opposite sign. Blending towards it without flipping the sign
    // would go the long way round.
    const Quat sameQuarter{-quarter.x, -quarter.y, -quarter.z, -quarter.w};

    expectSameRotation(slerp(start, quarter, 0.5f), Quat::angleAxis(45, Vec3::up()));
    expectSameRotation(slerp(start, sameQuarter, 0.5f), Quat::angleAxis(45, Vec3::up()));
    // Three quarters one way are one quarter the other.
    expectSameRotation(slerp(start, Quat::angleAxis(270, Vec3::up()), 0.5f),
                       Quat::angleAxis(-45, Vec3::up()));
}

TEST(MathSlerpTest, EndsAtItsEndsAndTurnsAtAConstantRate) {
    const Quat a = Quat::fromEulerDegrees({10, 20, 30});
    // Close to half a turn but below it, so the short way is still unambiguous and an uneven rate
    // shows clearly.
    const Quat b = a * Quat::angleAxis(170, {1, 2, 3});
    expectSameRotation(slerp(a, b, 0.0f), a);
    expectSameRotation(slerp(a, b, 1.0f), b);
    for (const float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
        const Quat between = slerp(a, b, t);
        EXPECT_NEAR(norm(between), 1.0f, kVectorTolerance);
        // At t = 0.1 the angle must be 17 degrees. A linear blend rescaled to unit length would
        // reach only about 12.5.
        EXPECT_NEAR(angleBetween(a, between), 170.0f * t, 0.1f) << "t = " << t;
    }
}

// The slerp formula divides by the sine of the angle between its ends, which is almost zero here.
// The midpoint lies 0.005 degrees from `a`, well within the tolerance.
TEST(MathSlerpTest, NearlyEqualRotationsStayUnitLength) {
    const Quat a = Quat::angleAxis(10, Vec3::up());
    const Quat b = Quat::angleAxis(10.01f, Vec3::up());
    const Quat between = slerp(a, b, 0.5f);
    EXPECT_NEAR(norm(between), 1.0f, kVectorTolerance);
    expectSameRotation(between, a);
}

}  // namespace
