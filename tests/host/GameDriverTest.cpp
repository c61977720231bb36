// The real game booted from the shipped content and played step by step, as the tools do.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "board/BoardNotation.h"
#include "format/LevelFile.h"
#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "host/Input.h"
#include "host/LevelFiles.h"
#include "platform/World.h"
#include "platform/ui/UiButton.h"
#include "support/ShippedGame.h"

namespace {

// Builds a level whose grid is this single row, with no ending objects. Only the letters r and b
// are in the palette, so a row should use no others.
LevelDescription level(const std::string& row) {
    return parseLevelText(R"({"name": "Row", "palette": {"r": "#D2402F", "b": "#2A52B0"},)"
                          R"( "endingObjects": [], "grid": [")" +
                              row + "\"]}",
                          "row.json");
}

// What the driver announces, with the game time of each.
struct Heard : platform::Trackable {
    // Takes the world as well as the driver because the swipe event carries only a direction; the
    // time is read from the world's clock.
    explicit Heard(host::GameDriver& game, const platform::World& world) : world_(&world) {
        game.OnTap.add(this, &Heard::tap);
        game.OnSwipe.add(this, &Heard::swipe);
    }
    void tap(const platform::UiButton& button) { taps.push_back(button.object().name()); }
    void swipe(Direction direction) {
        swipes.push_back(direction);
        // Read while the event is being announced, so it is the game time of the swipe itself and
        // not of a later frame.
        swipeTimes.push_back(world_->time().time);
    }
    std::vector<std::string> taps;
    std::vector<Direction> swipes;
    std::vector<double> swipeTimes;

private:
    const platform::World* world_;
};

class GameDriverTest : public ::testing::Test {
protected:
    // The order matters: the world and the driver need the session, and the listener needs both.
    // As the listener is connected here, before a test boots anything, it hears every tap and
    // swipe from the first on.
    host::GameSession session{testing_support::shippedContent()};
    platform::World& world = session.world();
    host::GameDriver game{session};
    Heard heard{game, world};
};

TEST_F(GameDriverTest, PlaysALevelFileAsTheOnlyLevelFromTheBootToItsEnd) {
    const LevelDescription row = level("r1 . r1 b1");
    game.bootToFirstLevel(host::singleLevelConfig(session.library(), row, "row.json"));
    EXPECT_EQ(game.levelsReady(), 1);
    EXPECT_EQ(game.levelsStarted(), 0) << "the level waits for the start view's button";

    game.tapStart();
    EXPECT_EQ(heard.taps, std::vector<std::string>{"StartButton"});
    EXPECT_EQ(game.levelsStarted(), 1);
    ASSERT_NE(game.board(), nullptr);

    // The left red slides over the gap and joins the red in the third cell, which the blue at the
    // edge holds in place; that leaves the first two cells empty in the row expected below.
    game.playSwipe(Direction::Right);
    game.runToRest();
    EXPECT_EQ(heard.swipes, std::vector<Direction>{Direction::Right});
    EXPECT_EQ(describeBoard(*game.board(), row, false), std::vector<std::string>{". . r4+r1 b1"});
    EXPECT_EQ(game.levelsFinished(), 1) << "red tower and blue: nothing left to stack";
    EXPECT_FALSE(host::currentLevelFile(session.library()))
        << "the board was compiled from a description, not served from a file";
}

TEST_F(GameDriverTest, TheNextSwipeWaitsUntilTheBoardTakesIt) {
    game.bootToFirstLevel(
        host::singleLevelConfig(session.library(), level("r1 . r1 . b1 . b1"), "row.json"));
    game.tapStart();
    // No runToRest between the two swipes: the second call itself has to run frames until the
    // board is ready, and the times noted by the listener show how long that took.
    game.playSwipe(Direction::Left);
    game.playSwipe(Direction::Right);
    ASSERT_EQ(heard.swipeTimes.size(), 2U);
    // The first move stacks: a slide of 0.5 s, then the hop and the wobble of 0.4 s.
    EXPECT_GE(heard.swipeTimes[1] - heard.swipeTimes[0], 0.9);
}

TEST_F(GameDriverTest, TheShippedListNamesTheFileBehindTheLevelItPlays) {
    // Booted without a level of its own, so the shipped list decides; its first entry must lead
    // back to a file on disk.
    game.bootToFirstLevel();
    const auto file = host::currentLevelFile(session.library());
    ASSERT_TRUE(file.has_value());
    // Both sides are brought to one form first, since the same file can be spelled with different
    // separators or with dots in its path.
    EXPECT_EQ(std::filesystem::weakly_canonical(*file),
              std::filesystem::weakly_canonical(std::filesystem::path(SKYSTACK_CONTENT_DIR) /
                                                "levels" / "01-first-steps.json"));
}

// A picture of a moment: a quarter of a second after the last swipe's finger went down.
TEST_F(GameDriverTest, RunsToAMomentAfterTheLastInputAndShowsEveryFrame) {
    struct Frames : platform::Trackable {
        int count = 0;
        void onFrame() { ++count; }
    } frames;
    // Connected before the boot, because the count is later compared with the world's own frame
    // count, which includes the frames of the boot.
    game.OnFrame.add(&frames, &Frames::onFrame);
    game.bootToFirstLevel(
        host::singleLevelConfig(session.library(), level("r1 . r1 b1"), "row.json"));
    game.tapStart();
    const double tappedAt = game.lastInputTime();
    EXPECT_GT(tappedAt, 0.0);
    game.playSwipe(Direction::Right);
    const double swipedAt = game.lastInputTime();
    EXPECT_GT(swipedAt, tappedAt);

    game.runUntilTime(swipedAt + 0.25);
    // The tolerance is far below the length of a frame, so the run must end on the moment itself;
    // stopping at the first whole frame past it would generally miss.
    EXPECT_NEAR(world.time().time, swipedAt + 0.25, 1e-6) << "the last frame lands on it";
    EXPECT_EQ(static_cast<std::uint64_t>(frames.count), world.time().frameCount)
        << "every frame the driver ran was announced";
    // The clock already stands 0.25 s past this moment, so the call must return without a frame.
    game.runUntilTime(swipedAt);
    EXPECT_NEAR(world.time().time, swipedAt + 0.25, 1e-6) << "a time passed runs nothing";
}

TEST_F(GameDriverTest, AStepThatCannotBeTakenSaysWhatItWaitedFor) {
    // Turns a step into the text of its failure. A step that succeeds gives "no failure", so the
    // comparison shows that instead of passing silently; any other kind of exception is let
    // through and fails the test.
    const auto failure = [](const auto& step) -> std::string {
        try {
            step();
        } catch (const host::StepFailure& e) {
            return e.what();
        }
        return "no failure";
    };
    EXPECT_EQ(host::shownButton(world), nullptr) << "nothing is shown before the boot";
    EXPECT_EQ(failure([&] { game.tapShownButton(); }), "no button takes taps");
    // With a scale of 0 frames still run but game time stands still, so the wait below can end
    // only at its limit. The scale stays at 0 for the rest of the test.
    world.setTimeScale(0.0f);  // a paused clock never gets there
    EXPECT_EQ(failure([&] { game.runUntilTime(1.0); }),
              "timed out waiting for the game clock to reach 1 s");
    EXPECT_EQ(failure([&] { game.runUntil([] { return false; }, "a miracle"); }),
              "timed out waiting for a miracle");
    // Taken just before the short wait, since the waits above have already run frames of their
    // own.
    const std::uint64_t framesBefore = world.time().frameCount;
    EXPECT_EQ(failure([&] { game.runUntil([] { return false; }, "a quick miracle", 3); }),
              "timed out waiting for a quick miracle");
    // Frames are counted here and not seconds, which is why the limit of 3 can be checked exactly
    // while the clock is paused.
    EXPECT_EQ(world.time().frameCount - framesBefore, 3U) << "a wait of its own length";
}

}  // namespace
