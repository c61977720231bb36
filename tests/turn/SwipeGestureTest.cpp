/*
 * Drives a swipe gesture with queued finger events and records the directions it raises. The
 * fixture subscribes a listener and initialises the gesture once; each stroke then queues its
 * events and runs a frame before the listener is read. The tests cover the threshold, the dominant
 * axis, a second finger, a missing finger-down and repeated initialisation, and the last one reads
 * the threshold from scene content instead.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/content/ContentReader.h"
#include "support/NoContent.h"
#include "turn/SwipeGesture.h"
#include "turn/TurnTypes.h"

namespace {

using platform::Vec2;

struct Heard : platform::Trackable {
    std::vector<Direction> swipes;
    void hear(Direction direction) { swipes.push_back(direction); }
};

class SwipeGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setRethrowErrors(true);
        gesture = &world.createObject("swipe").addComponent<Components::SwipeGesture>();
        gesture->OnSwipe.add(&heard, &Heard::hear);
        gesture->Initialize();
    }
    // Both events are queued before the single frame, so the gesture has to handle the down and
    // the up within one frame, in that order.
    void stroke(Vec2 from, Vec2 to, int finger = 0) {
        world.touch().queueFingerDown(finger, from);
        world.touch().queueFingerUp(finger, to);
        world.runFrame(1.0f / 60.0f);
    }

    platform::World world;
    Components::SwipeGesture* gesture = nullptr;
    Heard heard;
};

struct StrokeCase {
    const char* name;
    float threshold;
    Vec2 from;
    Vec2 to;
    // Empty when the stroke must raise nothing.
    std::optional<Direction> raised;
};

class SwipeStrokes : public SwipeGestureTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(SwipeStrokes, JudgeTheDominantAxisAgainstTheThreshold) {
    const StrokeCase& c = GetParam();
    // Set after SetUp has already initialised the gesture, so the threshold must be read when a
    // stroke is judged and not stored at initialisation.
    gesture->threshold = c.threshold;
    // The longer axis decides and must exceed the threshold. From (100, 100) to (130, 60) the
    // change is 30 right and 40 down, so Down wins; a rise of 50 against a threshold of 50 raises
    // nothing, while 51 raises Up.
    stroke(c.from, c.to);
    if (c.raised) {
        ASSERT_EQ(heard.swipes.size(), 1U);
        EXPECT_EQ(heard.swipes[0], *c.raised);
    } else {
        EXPECT_TRUE(heard.swipes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeStrokes,
    ::testing::Values(
        StrokeCase{"ATapIsNoSwipe", 0, {100, 100}, {100, 100}, std::nullopt},
        StrokeCase{"AnExactDiagonalIsNoSwipe", 0, {100, 100}, {300, 300}, std::nullopt},
        StrokeCase{"ExactlyTheThresholdIsNotEnough", 50, {100, 100}, {100, 150}, std::nullopt},
        StrokeCase{"UpGrowsScreenY", 50, {100, 100}, {100, 151}, Direction::Up},
        StrokeCase{"Down", 50, {100, 100}, {100, 49}, Direction::Down},
        StrokeCase{"OnePixelBeatsAZeroThreshold", 0, {100, 100}, {100, 101}, Direction::Up},
        StrokeCase{"ThirtyRightFortyDownIsDown", 0, {100, 100}, {130, 60}, Direction::Down},
        StrokeCase{"Right", 50, {100, 100}, {300, 120}, Direction::Right},
        StrokeCase{"Left", 50, {300, 100}, {100, 80}, Direction::Left}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SwipeGestureTest, ASecondFingerRestingOnTheScreenNeverTurnsTheFirstFingersSwipe) {
    // A thumb rests far to the right while the first finger strokes up: measured from the
    // thumb, the stroke would read as a swipe left.
    world.touch().queueFingerDown(0, {100, 100});
    world.touch().queueFingerDown(1, {500, 100});
    world.touch().queueFingerUp(0, {100, 300});
    world.runFrame(1.0f / 60.0f);
    ASSERT_EQ(heard.swipes.size(), 1U);
    EXPECT_EQ(heard.swipes[0], Direction::Up);
    // Measured from where it landed, the thumb has moved 400 to the left, yet the count must stay
    // at one.
    world.touch().queueFingerUp(1, {100, 100});  // the thumb leaves: no swipe of its own
    world.runFrame(1.0f / 60.0f);
    EXPECT_EQ(heard.swipes.size(), 1U);
    // Finger 1 was ignored above, but with no finger left on the screen it now starts a stroke
    // that counts.
    stroke({100, 100}, {300, 100}, 1);  // and the next finger down strokes on its own
    ASSERT_EQ(heard.swipes.size(), 2U);
    EXPECT_EQ(heard.swipes[1], Direction::Right);
}

TEST_F(SwipeGestureTest, AFingerUpBeforeAnyFingerDownIsMeasuredFromTheOrigin) {
    // With no start point recorded, the change is (0, 80) from (0, 0). The threshold is left at
    // its default here, so that default must be below 80.
    world.touch().queueFingerUp(0, {0, 80});
    world.runFrame(1.0f / 60.0f);
    ASSERT_EQ(heard.swipes.size(), 1U);
    EXPECT_EQ(heard.swipes[0], Direction::Up);
}

TEST_F(SwipeGestureTest, InitialisingTwiceRaisesTwicePerStrokeAndADestroyedGestureHearsNothing) {
    // SetUp made the first call. Each call adds a subscription, so a single stroke now reaches the
    // listener twice.
    gesture->Initialize();
    stroke({0, 0}, {0, 100});
    EXPECT_EQ(heard.swipes.size(), 2U);
    world.destroy(gesture->object());
    // Runs a frame after the destroy request, before the next stroke is queued.
    world.runFrame(1.0f / 60.0f);
    stroke({0, 0}, {0, 100});
    EXPECT_EQ(heard.swipes.size(), 2U);
}

// Content files keep the field's old name; it sets the threshold.
TEST(SwipeGestureContent, TheThresholdReadsFromTheFieldContentFilesName) {
    // The reader needs the component type registered before it can build one from its name in the
    // scene text.
    registerTurnTypes(platform::TypeRegistry::global());
    platform::World world;
    testing_support::NoContent loader;
    const auto roots = platform::readScene(platform::Json::parse(R"({"objects": [
        {"name": "Swipe", "components": [{"type": "SwipeGesture", "_treshold": 30}]}]})"),
                                           "scenes/Swipe.json", loader);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->getComponent<Components::SwipeGesture>()->threshold, 30.0f);
}

}  // namespace
