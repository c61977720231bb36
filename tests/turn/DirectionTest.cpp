/*
 * Checks how a Direction maps to its letter, upper-case name, lower-case word and screen vector,
 * for the four real directions and for input outside them. The last test joins the pieces: a swipe
 * queued by the host helper passes through a World frame into the gesture component, whose
 * listener must hear the same direction.
 */
#include <gtest/gtest.h>

#include <string>

#include "format/Direction.h"
#include "host/Input.h"
#include "platform/World.h"
#include "turn/SwipeGesture.h"

namespace {

using platform::Vec2;

struct DirectionCase {
    const char* name;
    Direction direction;
    char letter;
    const char* word;
    Vec2 onScreen;
};

class DirectionNames : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionNames, MatchLettersWordsAndScreenVectors) {
    const DirectionCase& c = GetParam();
    EXPECT_EQ(letterOf(c.direction), c.letter);
    // The letter lookup is optional, so this also fails when a real letter yields no direction.
    EXPECT_EQ(directionOf(c.letter), c.direction);
    EXPECT_EQ(nameOf(c.direction), c.name);
    EXPECT_EQ(wordOf(c.direction), c.word);
    EXPECT_EQ(screenVector(c.direction), c.onScreen);
}

// Screen y grows upward: an upward swipe is (0, 1).
INSTANTIATE_TEST_SUITE_P(
    Four, DirectionNames,
    ::testing::Values(DirectionCase{"RIGHT", Direction::Right, 'R', "right", {1, 0}},
                      DirectionCase{"LEFT", Direction::Left, 'L', "left", {-1, 0}},
                      DirectionCase{"UP", Direction::Up, 'U', "up", {0, 1}},
                      DirectionCase{"DOWN", Direction::Down, 'D', "down", {0, -1}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Direction, OtherCharactersAndValuesAreNoDirection) {
    // Letters are case-sensitive: 'R' maps to Right, while 'r' yields nothing.
    for (const char c : {'r', 'u', 'X', ' ', ',', '\0'})
        EXPECT_FALSE(directionOf(c).has_value()) << "'" << c << "'";
    // A value that matches none of the four directions, so each lookup has to take its fallback.
    const auto none = static_cast<Direction>(7);
    EXPECT_EQ(nameOf(none), "?");
    EXPECT_EQ(wordOf(none), "?");
    EXPECT_EQ(letterOf(none), '?');
    EXPECT_EQ(screenVector(none), Vec2{});
}

struct Heard : platform::Trackable {
    std::vector<Direction> swipes;
    void hear(Direction direction) { swipes.push_back(direction); }
};

// The stroke the host's helpers make is one the game's swipe gesture reads as the same
// direction, at the threshold of the shipped content.
TEST(Direction, AQueuedSwipeReachesTheSwipeGestureAsItsOwnDirection) {
    platform::World world;
    world.setRethrowErrors(true);
    auto& gesture = world.createObject("swipe").addComponent<Components::SwipeGesture>();
    gesture.threshold = 50.0f;
    Heard heard;
    gesture.OnSwipe.add(&heard, &Heard::hear);
    gesture.Initialize();
    for (const Direction direction : kDirections) {
        // Without this the second round would find two entries and fail the size check.
        heard.swipes.clear();
        host::queueSwipe(world, direction);
        world.runFrame(1.0f / 60.0f);
        // Stops the test before an empty list is indexed.
        ASSERT_EQ(heard.swipes.size(), 1U) << nameOf(direction);
        EXPECT_EQ(heard.swipes[0], direction) << nameOf(direction);
    }
}

}  // namespace
