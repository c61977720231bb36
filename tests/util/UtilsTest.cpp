/*
 * Checks a mixed set of helpers: number and text functions, searches and bounds over scene
 * objects, colour matching, curve resampling and animator queries. The pure functions are compared
 * with hand-worked values, often exactly, because their rounding and edge results are part of what
 * callers get. The scene and animator tests each build a small world in a fixture and read the
 * result back through platform objects. Refused input is expected to throw, while merely empty
 * input often has a defined result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"
#include "util/Utils.h"

namespace {

using Brevant::Utils::Utils;
using platform::Color;
using platform::Curve;
using platform::Vec2;
using platform::Vec3;
using platform::World;

constexpr float kInf = std::numeric_limits<float>::infinity();

// --- numbers ------------------------------------------------------------------------------

TEST(UtilsNumbers, AnglesAbove180LoseOneTurnOnce) {
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f},     {180.0f, 180.0f}, {180.5f, -179.5f},  {190.0f, -170.0f},  {359.0f, -1.0f},
        {540.0f, 180.0f}, {720.0f, 360.0f}, {-270.0f, -270.0f}, {-180.0f, -180.0f},
    };
    for (const auto& [angle, expected] : cases) {
        EXPECT_EQ(Utils::NormalizeThisVectorParameter(angle), expected) << angle;
    }
    // The same rule is applied to each component on its own: 359 and 270 lose a turn, 180 sits on
    // the limit and stays.
    EXPECT_EQ(Utils::NormalizeThisVector({359.0f, 180.0f, 270.0f}), (Vec3{-1.0f, 180.0f, -90.0f}));
}

// Normalize gives (value - min) / (max - min). The five-argument DeNormalize maps one range to
// another: 3 lies halfway between 2 and 4, so it becomes 10 + 0.5 * 10 = 15. The three-argument
// form takes the fraction directly. Values outside a range carry on along the same line, such as
// 15 in 0 to 10 giving 1.5.
TEST(UtilsNumbers, NormalizeAndDeNormalizeDoNotClamp) {
    EXPECT_EQ(Utils::Normalize(5.0f, 0.0f, 10.0f), 0.5f);
    EXPECT_EQ(Utils::Normalize(15.0f, 0.0f, 10.0f), 1.5f);
    EXPECT_EQ(Utils::Normalize(-5.0f, 0.0f, 10.0f), -0.5f);
    EXPECT_EQ(Utils::DeNormalize(0.5f, 0.0f, 1.0f, 10.0f, 20.0f), 15.0f);
    EXPECT_EQ(Utils::DeNormalize(3.0f, 2.0f, 4.0f, 10.0f, 20.0f), 15.0f);
    EXPECT_EQ(Utils::DeNormalize(2.0f, 0.0f, 1.0f, 10.0f, 20.0f), 30.0f);
    EXPECT_EQ(Utils::DeNormalize(0.25f, 10.0f, 20.0f), 12.5f);
    EXPECT_EQ(Utils::DeNormalize(-1.0f, 10.0f, 20.0f), 0.0f);
}

// A zero span is divided by, not trapped: (5 - 3) / 0 is infinite and 0 / 0 is not a number.
// Callers therefore have to handle both results.
TEST(UtilsNumbers, AZeroSpanGivesTheIeeeResult) {
    EXPECT_EQ(Utils::Normalize(5.0f, 3.0f, 3.0f), kInf);
    // A NaN is unequal even to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(Utils::Normalize(3.0f, 3.0f, 3.0f)));
    // The slope is the change in y over the change in x. A vertical line takes the sign of its
    // rise, and the last case is (2 - 1) / (3 - 1) = 0.5.
    EXPECT_EQ(Utils::GetSlope({0.0f, 0.0f}, {0.0f, 1.0f}), kInf);
    EXPECT_EQ(Utils::GetSlope({0.0f, 0.0f}, {0.0f, -1.0f}), -kInf);
    EXPECT_EQ(Utils::GetSlope({1.0f, 1.0f}, {3.0f, 2.0f}), 0.5f);
}

// The sign gives the side on which the third point lies, seen along the line from the first to the
// second: positive to the left, zero on the line, negative to the right. The size is twice the
// area of the triangle.
TEST(UtilsNumbers, CrossTellsTheTurnAndIsWorkedOutInSinglePrecision) {
    EXPECT_EQ(Utils::Cross({0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}), 1.0);
    EXPECT_EQ(Utils::Cross({0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}), 0.0);
    EXPECT_EQ(Utils::Cross({0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, -2.0f}), -2.0);
    // 4097 x 4097 = 16785409 has no float; single precision rounds it to 16785408.
    EXPECT_EQ(Utils::Cross({0.0f, 0.0f}, {4097.0f, 0.0f}, {4097.0f, 4097.0f}), 16785408.0);
}

// --- text ---------------------------------------------------------------------------------

TEST(UtilsText, SplitKeepsEveryPieceEmptyOnesIncluded) {
    using Pieces = std::vector<std::string>;
    // A text with n separators gives n + 1 pieces, so an empty text still gives one empty piece
    // and a lone comma gives two. Code that indexes the pieces can rely on their positions.
    EXPECT_EQ(Utils::Split("", ','), Pieces{""});
    EXPECT_EQ(Utils::Split("abc", ','), Pieces{"abc"});
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its own arguments.
    EXPECT_EQ(Utils::Split("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(Utils::Split(",a,", ','), (Pieces{"", "a", ""}));
    EXPECT_EQ(Utils::Split(",", ','), (Pieces{"", ""}));
    EXPECT_EQ(Utils::Split("1:2:3", ':'), (Pieces{"1", "2", "3"}));
}

// --- scene objects ------------------------------------------------------------------------

class UtilsScene : public ::testing::Test {
protected:
    // The parent is set on creation and the position afterwards, so the coordinates given are
    // world coordinates whatever the parent's own position is.
    platform::SceneObject& at(const char* name, Vec3 position,
                              platform::SceneObject* parent = nullptr) {
        platform::SceneObject& o = world.createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    World world;
};

TEST_F(UtilsScene, TheClosestTransformIsFoundInWorldSpaceAndTiesGoToTheEarliest) {
    platform::SceneObject& parent = at("Parent", {10.0f, 0.0f, 0.0f});
    // One unit away in the world, nine units away in its parent's space.
    platform::Transform& near = at("Near", {1.0f, 0.0f, 0.0f}, &parent).transform();
    platform::Transform& far = at("Far", {3.0f, 0.0f, 0.0f}).transform();
    platform::Transform& left = at("Left", {0.0f, 0.0f, -1.0f}).transform();
    const platform::Transform& target = at("Target", {0.0f, 0.0f, 0.0f}).transform();

    // Near and Left are both exactly one unit from the target, Far is three. The earlier of the
    // tied pair in the list wins, so Near is expected here and Left after the order changes below.
    std::vector<platform::Transform*> list{&far, &near, &left};
    EXPECT_EQ(Utils::GetClosestTransform(list, target), &near);
    // A null entry is passed over, and it does not end the search or count as a candidate.
    list = {&far, &left, nullptr, &near};
    EXPECT_EQ(Utils::GetClosestTransform(list, target), &left);
    EXPECT_EQ(Utils::GetClosestTransform({}, target), nullptr);
}

// The bounds start as the single point where the object stands and grow around each active
// renderer. The object's own position therefore stays inside even when all its renderers are far
// away.
TEST_F(UtilsScene, MaxBoundsHoldTheObjectsPositionAndItsActiveRenderers) {
    platform::SceneObject& g = at("G", {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(Utils::GetMaxBounds(g), (platform::Bounds{{1.0f, 2.0f, 3.0f}, {}}));

    // This renderer spans half a unit each way around (10, 0, 0). Joined with the point (1, 2, 3),
    // that gives a minimum of (1, -0.5, -0.5) and a maximum of (10.5, 2, 3).
    at("Box", {10.0f, 0.0f, 0.0f}, &g).addComponent<platform::Renderer>();
    platform::SceneObject& hidden = at("Hidden", {100.0f, 0.0f, 0.0f}, &g);
    hidden.addComponent<platform::Renderer>();
    // If the inactive child counted, the maximum x would be 100.5.
    hidden.setActive(false);
    const platform::Bounds box = Utils::GetMaxBounds(g);
    EXPECT_EQ(box.min(), (Vec3{1.0f, -0.5f, -0.5f}));
    EXPECT_EQ(box.max(), (Vec3{10.5f, 2.0f, 3.0f}));

    auto& own = g.addComponent<platform::Renderer>();
    // The centre is relative to the object, so in the world the renderer's z is 3 - 10 = -7, and
    // its near face is half a unit further at -7.5. The object's own renderer counts, not just
    // those of its children.
    own.center = {0.0f, 0.0f, -10.0f};
    EXPECT_EQ(Utils::GetMaxBounds(g).min().z, -7.5f);
}

// Counts how often a layout rebuild reaches it.
class CountingLayout : public platform::LayoutController {
public:
    int applied = 0;
    void applyLayout() override { ++applied; }
};

TEST_F(UtilsScene, UpdateUIRebuildsTheActiveRectanglesBelowTheObject) {
    // Gives each object a rectangle and a counting layout, and returns the layout. The next call
    // can then reach the object through it to use as a parent.
    const auto ui = [&](const char* name, platform::SceneObject* parent) -> CountingLayout& {
        platform::SceneObject& o = world.createObject(name, parent);
        o.addComponent<platform::RectTransform>();
        return o.addComponent<CountingLayout>();
    };
    CountingLayout& root = ui("Root", nullptr);
    CountingLayout& child = ui("Child", &root.object());
    CountingLayout& hidden = ui("Hidden", &child.object());
    hidden.object().setActive(false);
    CountingLayout& outside = ui("Outside", nullptr);

    // Both functions take just the object, so one loop can hold them to the same rules.
    for (const auto update : {&Utils::UpdateUI, &Utils::UpdateLayoutGroups}) {
        // The counters keep growing across the two rounds, so each round compares with the counts
        // at its own start.
        const int before[] = {root.applied, child.applied, hidden.applied, outside.applied};
        update(root.object());
        // Asks for more than before and not for an exact number, since a rebuild may reach the
        // same layout more than once.
        EXPECT_GT(root.applied, before[0]);
        EXPECT_GT(child.applied, before[1]);
        EXPECT_EQ(hidden.applied, before[2]);
        EXPECT_EQ(outside.applied, before[3]);
    }
}

// --- colours ------------------------------------------------------------------------------

TEST(UtilsColors, ColoursMatchOnlyWhenNearlyEqual) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color almostRed{1.0f, 1e-6f, 0.0f, 1.0f};
    const Color offRed{1.0f, 1e-4f, 0.0f, 1.0f};
    const std::vector<Color> reds{red};
    EXPECT_TRUE(Utils::CanMatchColorsLists(reds, std::vector<Color>{almostRed}));
    EXPECT_FALSE(Utils::CanMatchColorsLists(reds, std::vector<Color>{offRed}));
    EXPECT_FALSE(Utils::CanMatchColorsLists(reds, std::vector<Color>{{1.0f, 0.0f, 0.0f, 0.9f}}));
    // The channels add up: 7e-6 in two channels is within 1e-10, 7.1e-6 is not.
    EXPECT_TRUE(Utils::CanMatchColorsLists(reds, std::vector<Color>{{1.0f, 7e-6f, 7e-6f, 1.0f}}));
    EXPECT_FALSE(
        Utils::CanMatchColorsLists(reds, std::vector<Color>{{1.0f, 7.1e-6f, 7.1e-6f, 1.0f}}));
}

// A single common colour is enough, wherever it stands in either list: here green is second in
// both. With an empty list there is no pair to compare, so the answer is false.
TEST(UtilsColors, AnyPairAcrossTheListsMatchesAndEmptyListsNever) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_TRUE(Utils::CanMatchColorsLists(std::vector<Color>{red, green},
                                           std::vector<Color>{blue, green}));
    EXPECT_FALSE(
        Utils::CanMatchColorsLists(std::vector<Color>{red, green}, std::vector<Color>{blue}));
    EXPECT_FALSE(Utils::CanMatchColorsLists({}, std::vector<Color>{red}));
    EXPECT_FALSE(Utils::CanMatchColorsLists(std::vector<Color>{red}, {}));
}

// --- curves -------------------------------------------------------------------------------

// From (0, 0) to (1, 1) with slope 1: the straight line v = t.
Curve diagonal() {
    // Both tangents of both keys are 1. With flat tangents the curve would ease in and out, and
    // the slopes expected below would not hold.
    Curve c;
    c.addKey(0.0f, 0.0f, 1.0f, 1.0f);
    c.addKey(1.0f, 1.0f, 1.0f, 1.0f);
    return c;
}

// Times are reached by adding the step again and again until the end is reached or passed. Ten
// steps of 0.1f end slightly above 1. A hundred steps of 0.01f are still just short of 1, so
// another key follows at about 1.01, giving 102 keys instead of 101.
TEST(UtilsCurves, ResamplingCutsTheSpanIntoEvenIntervalsByAccumulatedTime) {
    struct Case {
        int intervals;
        std::size_t keys;
        float lastTime;
    };
    // Adding 0.1f or 0.01f over and over overshoots; with 0.01f far enough for one more key.
    const Case cases[] = {{4, 5, 1.0f}, {10, 11, 1.0000001f}, {100, 102, 1.0099994f}};
    for (const Case& c : cases) {
        const Curve resampled =
            Utils::GenerateCurveWithDesiredKeysCount(diagonal(), c.intervals, 0.001f);
        ASSERT_EQ(resampled.keyCount(), c.keys) << c.intervals;
        EXPECT_EQ(resampled.key(0).time, 0.0f);
        // Compared exactly, because the accumulated rounding is the behaviour under test.
        // Multiplying the step by the index would give other times and another key count.
        EXPECT_EQ(resampled.key(c.keys - 1).time, c.lastTime) << c.intervals;
    }
    const Curve quarters = Utils::GenerateCurveWithDesiredKeysCount(diagonal(), 4, 0.001f);
    // A quarter has an exact binary form, so repeated addition loses nothing and the times can be
    // compared without tolerance.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(quarters.key(i).time, 0.25f * static_cast<float>(i));
    }
}

// The in tangent is the source's rise over the small distance before a key, the out tangent its
// rise over the same distance after it. Before the first key the source stays at 0 and after the
// last at 1, so the outward tangents there are 0 while the inward ones are 1.
TEST(UtilsCurves, ResampledTangentsAreMeasuredOnTheSourceBehindAndAhead) {
    const Curve resampled = Utils::GenerateCurveWithDesiredKeysCount(diagonal(), 4, 0.01f);
    // Inside, both differences follow the line; at the ends the source holds its end value.
    EXPECT_NEAR(resampled.key(2).value, 0.5f, 1e-6f);
    EXPECT_NEAR(resampled.key(2).inTangent, 1.0f, 1e-3f);
    EXPECT_NEAR(resampled.key(2).outTangent, 1.0f, 1e-3f);
    EXPECT_EQ(resampled.key(0).inTangent, 0.0f);
    EXPECT_NEAR(resampled.key(0).outTangent, 1.0f, 1e-3f);
    EXPECT_NEAR(resampled.key(4).inTangent, 1.0f, 1e-3f);
    EXPECT_EQ(resampled.key(4).outTangent, 0.0f);
}

TEST(UtilsCurves, KeysFromPointsKeepThePointsValues) {
    // The later point comes first on purpose: the curve orders its keys by time, so the point at
    // 0.5 is expected as key 1.
    const std::vector<Vec2> points{{0.5f, 42.0f}, {0.25f, -1.0f}};
    const Curve made = Utils::GenerateCurveFromVector2(diagonal(), points, 0.125f);
    ASSERT_EQ(made.keyCount(), 2u);
    EXPECT_EQ(made.key(1).time, 0.5f);
    EXPECT_EQ(made.key(1).value, 42.0f);
    // (42 - 0.375) / 0.125 and (0.625 - 42) / 0.125: the point's value, not the source's.
    EXPECT_FLOAT_EQ(made.key(1).inTangent, 333.0f);
    EXPECT_FLOAT_EQ(made.key(1).outTangent, -331.0f);
    // Two points at the same time cannot both become keys, and the call throws instead of dropping
    // one.
    EXPECT_THROW(
        Utils::GenerateCurveFromVector2(diagonal(), std::vector<Vec2>{{1, 1}, {1, 2}}, 0.1f),
        std::invalid_argument);
}

// One key spans no time, so there are no intervals to cut. That gives an empty curve and no error,
// unlike a source with no keys at all.
TEST(UtilsCurves, ASingleKeyResamplesToAnEmptyCurve) {
    Curve one;
    one.addKey(0.5f, 3.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Utils::GenerateCurveWithDesiredKeysCount(one, 10, 0.01f).empty());
}

TEST(UtilsCurves, ACurveWithoutKeysOrACountBelowOneIsRefused) {
    // Caught by hand so that the message can be compared too. The failure in the middle is reached
    // only if nothing was thrown.
    try {
        Utils::GenerateCurveWithDesiredKeysCount(Curve(), 4, 0.01f);
        ADD_FAILURE() << "resampled an empty curve";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Curve has no keys");
    }
    EXPECT_THROW(Utils::GenerateCurveWithDesiredKeysCount(diagonal(), 0, 0.01f),
                 std::invalid_argument);
    EXPECT_THROW(Utils::GenerateCurveWithDesiredKeysCount(diagonal(), -3, 0.01f),
                 std::invalid_argument);
}

// Near 10000 neighbouring floats are almost 0.001 apart, and a millionth of this span is about
// 1e-9. Adding that step leaves the time unchanged, so the end would never be reached.
TEST(UtilsCurves, ASpanTooFineForItsIntervalsIsRefusedInsteadOfLoopingForever) {
    Curve far;
    far.addKey(10000.0f, 0.0f, 0.0f, 0.0f);
    far.addKey(10000.001f, 1.0f, 0.0f, 0.0f);
    EXPECT_THROW(Utils::GenerateCurveWithDesiredKeysCount(far, 1000000, 0.01f),
                 std::invalid_argument);
}

// --- animators ----------------------------------------------------------------------------

class UtilsAnimator : public ::testing::Test {
protected:
    // Layer 0 comes from the controller's own states and layer 1 from the entry in its layer list.
    // Each state gives a name, a clip and a length. Idle and Rest come first and are the starting
    // states.
    void SetUp() override {
        auto c = std::make_shared<platform::AnimatorController>();
        // States named after their clips can be found through the clip list; "Jump" plays a
        // clip of another name and cannot.
        c->states = {{"Idle", "Idle", 1.25f}, {"Run", "Run", 0.5f}, {"Jump", "jump_anim", 0.8f}};
        c->transitions = {{"any", "Go", "Run"}, {"any", "Hop", "Jump"}};
        platform::AnimatorLayer arms;
        arms.name = "Arms";
        arms.states = {{"Rest", "Rest", 2.0f}, {"Wave", "Wave", 0.75f}};
        arms.transitions = {{"any", "Greet", "Wave"}};
        c->layers = {arms};
        c->parameters = {{"Grounded", platform::AnimatorParameterKind::Bool}};
        animator = &world.createObject("Hero").addComponent<platform::Animator>();
        animator->controller = c;
        // It also moves layer 0 from Idle to Run at once, without a frame, so each test begins
        // with Run and Rest as the current states.
        animator->setTrigger("Go");  // binds the controller
    }

    World world;
    // Points at a component that lives in the world above, so it stays valid only as long as that
    // world.
    platform::Animator* animator = nullptr;
};

// The state's name is found by trying the clip names against the current state. In Jump none of
// them fits, since its clip is called jump_anim, so there is no name and the length is 0 instead
// of 0.8. A layer index outside 0 and 1 throws.
TEST_F(UtilsAnimator, TheCurrentStateIsNamedThroughTheClipThatBearsItsName) {
    EXPECT_EQ(Utils::GetCurrentStateName(*animator, 0), "Run");
    EXPECT_EQ(Utils::GetCurrentClipLength(*animator, 0), 0.5f);
    EXPECT_EQ(Utils::GetCurrentStateName(*animator, 1), "Rest");
    EXPECT_EQ(Utils::GetCurrentClipLength(*animator, 1), 2.0f);

    animator->setTrigger("Hop");
    EXPECT_EQ(Utils::GetCurrentStateName(*animator, 0), std::nullopt);
    EXPECT_EQ(Utils::GetCurrentClipLength(*animator, 0), 0.0f);
    EXPECT_THROW(Utils::GetCurrentStateName(*animator, 2), std::out_of_range);
    EXPECT_THROW(Utils::GetCurrentClipLength(*animator, -1), std::out_of_range);
}

// The out parameter is filled in either way. On success it describes the layer where the state was
// found, on failure the base layer, so only the return value tells whether the search worked.
TEST_F(UtilsAnimator, IsInStateLooksThroughTheLayersAndFallsBackToTheBaseLayer) {
    animator->setTrigger("Greet");
    platform::AnimatorStateInfo info;
    EXPECT_TRUE(Utils::IsInState(*animator, "Wave", info));
    EXPECT_EQ(info, animator->currentStateInfo(1));
    EXPECT_TRUE(Utils::IsInState(*animator, "Run", info));
    EXPECT_EQ(info, animator->currentStateInfo(0));

    // Set to layer 1 first, so that the failed call is seen to overwrite it with layer 0.
    info = animator->currentStateInfo(1);
    EXPECT_FALSE(Utils::IsInState(*animator, "Swim", info));
    EXPECT_EQ(info, animator->currentStateInfo(0));
    EXPECT_TRUE(info.isName("Run"));
}

// Enabled, the animator would use up the triggers at once and there would be nothing left to
// clear. After it is enabled again, one frame shows that neither Hop nor Greet still fires: the
// layers stay in Run and Rest.
TEST_F(UtilsAnimator, ResetAllTriggersClearsEveryWaitingTrigger) {
    animator->setEnabled(false);  // triggers wait instead of firing
    animator->setTrigger("Hop");
    animator->setTrigger("Greet");
    Utils::ResetAllTriggers(*animator);
    // The trigger query takes the hash of a name, not the name itself.
    EXPECT_FALSE(animator->isTriggerSet(platform::Animator::StringToHash("Hop")));
    EXPECT_FALSE(animator->isTriggerSet(platform::Animator::StringToHash("Greet")));
    animator->setEnabled(true);
    world.runFrame(1.0f / 60.0f);
    EXPECT_EQ(animator->currentStateName(0), "Run");
    EXPECT_EQ(animator->currentStateName(1), "Rest");
}

}  // namespace
