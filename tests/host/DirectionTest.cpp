/*
 * Pins down how the host's four directions translate: to and from letters, to screen vectors, to
 * names, and to and from the rules model's directions. A table gives the expected values for each
 * direction, and a further test compares the letters of both direction types. The last test goes
 * through the real input path, from a queued stroke over a frame of the world to the swipe
 * gesture's event.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/Direction.h"
#include "host/Input.h"
#include "platform/World.h"
#include "turn/SwipeGesture.h"

namespace {

using host::Direction;
using platform::Vec2;

// One row holds everything a direction must translate to; the two-way translations are checked
// both ways from the same row, so a pair swapped in one function cannot pass.
struct DirectionCase {
    const char* name;
    Direction direction;
    model::Direction modelDirection;
    char letter;
    Vec2 onScreen;
};

class DirectionNames : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionNames, MatchLettersScreenVectorsAndTheCommandsNames) {
    const DirectionCase& c = GetParam();
    EXPECT_EQ(host::letterOf(c.direction), c.letter);
    EXPECT_EQ(host::directionFromLetter(c.letter), c.direction);
    EXPECT_EQ(host::screenVector(c.direction), c.onScreen);
    EXPECT_EQ(host::nameOf(c.direction), c.name);
    EXPECT_EQ(host::fromModel(c.modelDirection), c.direction);
    EXPECT_EQ(host::toModel(c.direction), c.modelDirection);
}

// Screen y grows upward: an upward swipe is (0, 1).
INSTANTIATE_TEST_SUITE_P(
    Four, DirectionNames,
    ::testing::Values(
        DirectionCase{"RIGHT", Direction::RIGHT, model::Direction::Right, 'R', {1, 0}},
        DirectionCase{"LEFT", Direction::LEFT, model::Direction::Left, 'L', {-1, 0}},
        DirectionCase{"UP", Direction::UP, model::Direction::Up, 'U', {0, 1}},
        DirectionCase{"DOWN", Direction::DOWN, model::Direction::Down, 'D', {0, -1}}),
    [](const auto& test) { return std::string(test.param.name); });

// Letters count in upper case only: 'r' and 'u' are refused although 'R' and 'U' are directions.
TEST(Direction, OtherCharactersAreNoDirection) {
    for (const char c : {'r', 'u', 'X', ' ', ',', '\0'})
        EXPECT_FALSE(host::directionFromLetter(c).has_value()) << "'" << c << "'";
    // A value outside the four can be made only by a cast; it must still give a printable name.
    EXPECT_EQ(host::nameOf(static_cast<Direction>(7)), "?");
}

// The model's directions and the game's are one set of four, matched by their letters.
TEST(Direction, EachSwipeOfTheRulesModelIsTheGamesSwipeOfTheSameLetter) {
    for (const model::Direction swipe : model::kDirections)
        EXPECT_EQ(host::letterOf(host::fromModel(swipe)), model::letterOf(swipe));
}

// Collects the vectors the gesture sends, so a test can check both how many swipes came and which
// way they went.
struct Heard : platform::Trackable {
    std::vector<Vec2> swipes;
    void hear(Vec2 direction) { swipes.push_back(direction); }
};

// The stroke the helpers make is one the game's swipe gesture reads as that direction,
// at the threshold of the shipped content.
TEST(Direction, AQueuedSwipeReachesTheSwipeGestureAsItsOwnDirection) {
    platform::World world;
    world.setRethrowErrors(true);
    auto& gesture = world.createObject("swipe").addComponent<Components::SwipeGesture>();
    gesture._treshold = 50.0f;
    Heard heard;
    gesture.OnSwipe.add(&heard, &Heard::hear);
    gesture.Initialize();
    for (const Direction direction : host::kDirections) {
        // Emptied for each direction, so the size of 1 below means one event for this stroke and
        // none left over from the one before.
        heard.swipes.clear();
        host::queueSwipe(world, direction);
        // A single frame must be enough for the whole queued stroke, from finger down to finger
        // up.
        world.runFrame(1.0f / 60.0f);
        ASSERT_EQ(heard.swipes.size(), 1U) << host::nameOf(direction);
        EXPECT_EQ(heard.swipes[0], host::screenVector(direction)) << host::nameOf(direction);
    }
}

}  // namespace
