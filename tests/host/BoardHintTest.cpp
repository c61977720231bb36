// The H key's hint in the real game: when it shows, that its arrow points the way to swipe
// as the camera sees it, that it goes after its time or as soon as the board changes, and
// that it changes nothing of the game.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/Grid.h"
#include "format/LevelFile.h"
#include "host/AutomationState.h"
#include "host/BoardHint.h"
#include "host/BoardWatch.h"
#include "host/GameActions.h"
#include "host/Input.h"
#include "host/LevelFiles.h"
#include "host/Rest.h"
#include "platform/SceneObject.h"
#include "platform/StateDrivenCamera.h"
#include "platform/TextLabel.h"
#include "platform/VirtualCamera.h"
#include "platform/World.h"
#include "support/ShippedGame.h"

namespace {
using platform::SceneObject;
using platform::Vec3;

const SceneObject* findNamed(const SceneObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    for (const auto& child : object.children()) {
        if (const SceneObject* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

const SceneObject* findNamed(const platform::World& world, const std::string& name) {
    for (const auto& root : world.roots()) {
        if (const SceneObject* found = findNamed(*root, name)) return found;
    }
    return nullptr;
}

class BoardHintTest : public ::testing::Test {
protected:
    testing_support::ShippedGame shipped;
    platform::World& world = shipped.world();
    host::GameDriver& game = shipped.driver;
    host::BoardWatch watch{world, shipped.session.library(), host::kWholePace, host::retryLevel};
    host::BoardHint& hint = watch.hint();

    void SetUp() override { watch.follow(game); }

    // Boots on one shipped level file instead of the list.
    void playOnly(const std::string& file) {
        const LevelDescription level =
            readLevelFile(std::filesystem::path(SKYSTACK_CONTENT_DIR) / "levels" / file);
        game.bootToFirstLevel(host::singleLevelConfig(shipped.session.library(), level, file));
        game.tapStart();
    }
    // The shipped list's first level, started.
    void startFirstLevel() {
        game.runUntil([&] { return host::shownButton(world) != nullptr; }, "the start view");
        game.tapStart();
    }
    // Frames as a host runs them: the watch follows the board after each.
    void runFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += host::kFrameSeconds)
            game.runFrame();
    }
};

TEST_F(BoardHintTest, ShowsNothingBeforeTheLevelStarts) {
    game.runUntil([&] { return host::shownButton(world) != nullptr; }, "the start view");
    EXPECT_FALSE(hint.show());
    EXPECT_EQ(hint.shown(), std::nullopt);
    EXPECT_EQ(findNamed(world, "HintArrow"), nullptr);
}

TEST_F(BoardHintTest, TheArrowPointsTheWayToSwipeAsTheCameraSeesIt) {
    startFirstLevel();  // one swipe right (or left) stacks its two reds
    runFor(0.5f);
    ASSERT_TRUE(hint.show());
    EXPECT_EQ(hint.shown(), "R");
    runFor(0.3f);  // popped up
    const SceneObject* arrow = findNamed(world, "HintArrow");
    ASSERT_NE(arrow, nullptr);
    const platform::VirtualCamera* camera = platform::StateDrivenCamera::liveCameraIn(world);
    ASSERT_NE(camera, nullptr);
    // The head's way in the camera's picture: its right and up axes.
    const platform::Quat view = camera->transform().rotation();
    const Vec3 head = arrow->transform().rotation() * Vec3{0.0f, -1.0f, 0.0f};
    const platform::Vec2 onScreen{platform::dot(head, view * Vec3{1.0f, 0.0f, 0.0f}),
                                  platform::dot(head, view * Vec3{0.0f, 1.0f, 0.0f})};
    const platform::Vec2 swipe = screenVector(Direction::Right);
    EXPECT_GT(onScreen.x * swipe.x + onScreen.y * swipe.y, 0.99f)
        << "on the screen the arrow points where the finger swipes: " << onScreen.x << ", "
        << onScreen.y;

    const SceneObject* message = findNamed(world, "HintMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getComponent<platform::TextLabel>()->text,
              "Swipe right: 1 swipe to the end");
}

TEST_F(BoardHintTest, GoesAfterItsTime) {
    startFirstLevel();
    ASSERT_TRUE(hint.show());
    runFor(host::kHintSeconds - 0.2f);
    EXPECT_EQ(hint.shown(), "R") << "still showing shortly before its time";
    runFor(0.3f);
    EXPECT_EQ(hint.shown(), std::nullopt);
    EXPECT_EQ(findNamed(world, "HintArrow"), nullptr);
    EXPECT_EQ(findNamed(world, "HintMessage"), nullptr);
}

TEST_F(BoardHintTest, ASwipeNeverWaitsForItAndTakesItAway) {
    startFirstLevel();
    runFor(0.5f);
    ASSERT_TRUE(hint.show());
    EXPECT_TRUE(host::readyForSwipe()) << "the move queue does not wait for the arrow";
    host::queueSwipe(world, Direction::Left);
    runFor(2.0f * host::kFrameSeconds);
    EXPECT_EQ(hint.shown(), std::nullopt) << "the board it was given for has changed";
    runFor(0.1f);
    EXPECT_EQ(findNamed(world, "HintArrow"), nullptr);
    game.runToRest();
    EXPECT_EQ(game.levelsFinished(), 1) << "the swipe played and stacked the two reds";
}

TEST_F(BoardHintTest, SaysSoWhenNoSwipeCanEndTheLevel) {
    playOnly("15-thin-ice.json");  // right first, and the level can never end
    game.playSwipe(Direction::Right);
    ASSERT_TRUE(hint.show());
    EXPECT_EQ(hint.shown(), "noEnding");
    EXPECT_EQ(findNamed(world, "HintArrow"), nullptr) << "no arrow when there is no way";
    const SceneObject* message = findNamed(world, "HintMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getComponent<platform::TextLabel>()->text, "No way to finish from here");
}

// The board, score, views and queue of a level played with or without its search and hints.
nlohmann::ordered_json playedState(bool askForHints) {
    testing_support::ShippedGame shipped;
    host::GameDriver& game = shipped.driver;
    // The search runs only where hints are asked for: it changes nothing either.
    host::BoardWatch watch(shipped.world(), shipped.session.library(), host::kWholePace,
                           host::retryLevel);
    if (askForHints) watch.follow(game);
    const std::string file = "11-tall-order.json";
    const LevelDescription level =
        readLevelFile(std::filesystem::path(SKYSTACK_CONTENT_DIR) / "levels" / file);
    game.bootToFirstLevel(host::singleLevelConfig(shipped.session.library(), level, file));
    game.tapStart();
    for (const Direction swipe :
         {Direction::Left, Direction::Up, Direction::Right, Direction::Down, Direction::Right}) {
        game.runUntil(host::readyForSwipe, "the board to take a swipe");
        if (askForHints) {
            EXPECT_TRUE(watch.hint().show());
        }
        game.playSwipe(swipe);
    }
    game.runUntilTime(game.lastInputTime() + 8.0);  // the same moment in both games
    AutomationState state(shipped.world(), SKYSTACK_CONTENT_DIR);
    nlohmann::ordered_json seen = state.capture({540, 960, 1080, 1920});
    seen["finished"] = game.levelsFinished();
    return seen;
}

TEST(BoardHintGameTest, AskingForHintsChangesNothingOfTheGame) {
    const nlohmann::ordered_json plain = playedState(false);
    EXPECT_EQ(plain["finished"], 1) << "the recorded solution wins the level";
    EXPECT_EQ(playedState(true).dump(), plain.dump());
}

}  // namespace
