/*
 * Boots the shipped game headless, plays it with the driver's taps and swipes, and checks the JSON
 * snapshot that AutomationState makes of it. The tests let the game settle before they compare
 * views, buttons, score or buildings, and capture mid-move where the moving flag matters.
 * Positions are expected in window units, so the fixture passes the same half-size window to every
 * capture. The last test covers the line form, which is given only when the snapshot differs from
 * the one before.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/AutomationState.h"
#include "host/Input.h"
#include "platform/World.h"
#include "platform/ui/UiButton.h"
#include "support/ShippedGame.h"

namespace {

using Json = nlohmann::ordered_json;

// The headless screen (1080 x 1920 pixels) shown in a half-size window, as on a
// high-DPI display.
const WindowMetrics kHalfSizeWindow{540, 960, 1080, 1920};

class AutomationStateTest : public ::testing::Test {
protected:
    // Declared first because members are built in this order and the three below refer into it;
    // moving it down would bind them to a game not yet constructed.
    testing_support::ShippedGame shipped;
    platform::World& world = shipped.world();
    host::GameDriver& game = shipped.driver;
    AutomationState state{world, SKYSTACK_CONTENT_DIR};

    Json capture() { return state.capture(kHalfSizeWindow); }
    // Runs frames until the world asks for no more, so that a capture afterwards sees finished
    // animations and a stable view.
    void settle() {
        game.runUntil([&] { return !world.needsFrames(); }, "the game to need no frames");
    }
};

TEST_F(AutomationStateTest, ShowsTheStartViewWithItsButtonInWindowUnits) {
    settle();
    const Json s = capture();
    EXPECT_EQ(s["view"], "TapToStartView");
    EXPECT_EQ(s["level"], 1);
    EXPECT_EQ(s["levelName"], "First steps");
    EXPECT_EQ(s["moving"], false);
    // The view's buttons, and the canvas's sound button outside the views.
    ASSERT_EQ(s["buttons"].size(), 3U) << s.dump();
    EXPECT_EQ(s["buttons"][0]["action"], "mute");
    EXPECT_EQ(s["buttons"][0]["view"], nullptr);
    EXPECT_EQ(s["buttons"][2]["action"], "daily");
    EXPECT_EQ(s["buttons"][2]["view"], "TapToStartView");
    const Json& button = s["buttons"][1];
    EXPECT_EQ(button["view"], "TapToStartView");
    // The button as the engine places it, halved and measured from the top.
    const platform::Rect engine = *host::shownButton(world)->screenRect();
    EXPECT_NEAR(button["x"].get<double>(), engine.x / 2, 0.05);
    // The engine's y is the bottom edge counted from the screen's bottom, so the top edge is 1920
    // - y - height: with y 400 and height 200 that is 1320 pixels, or 660 window units.
    EXPECT_NEAR(button["y"].get<double>(), (1920 - engine.y - engine.height) / 2, 0.05);
    EXPECT_NEAR(button["width"].get<double>(), engine.width / 2, 0.05);
    EXPECT_TRUE(s["buildings"].empty()) << "no cells are known before the level starts";
}

TEST_F(AutomationStateTest, FollowsAMoveFromItsStartToTheWin) {
    settle();
    game.tapShownButton();
    settle();
    EXPECT_EQ(capture()["view"], "InGameView");
    std::vector<std::string> actions;
    const Json playing = capture();
    for (const Json& button : playing["buttons"]) {
        if (button["action"] == "mute") continue;  // the canvas's, outside the views
        EXPECT_EQ(button["view"], "InGameView");
        actions.push_back(button["action"]);
    }
    EXPECT_EQ(actions, (std::vector<std::string>{"undo", "hint", "retry"}));
    EXPECT_EQ(capture()["score"], "0");

    game.playSwipe(Direction::Right);
    // Captured before settling: playSwipe comes back while the move is still running, which is the
    // only moment this flag can be seen true.
    EXPECT_EQ(capture()["moving"], true);
    settle();
    const Json won = capture();
    EXPECT_EQ(won["moving"], false);
    EXPECT_EQ(won["score"], "100");
    EXPECT_EQ(won["view"], "WinView");
    EXPECT_EQ(won["buildings"].size(), 1U) << "the two reds stand as one tower";
}

TEST_F(AutomationStateTest, PrintsALineOnlyWhenSomethingOtherThanTheFrameChanged) {
    settle();
    const auto first = state.lineIfChanged(kHalfSizeWindow, 10);
    ASSERT_TRUE(first.has_value());
    const Json line = Json::parse(*first);
    EXPECT_EQ(line["frame"], 10);
    EXPECT_EQ(line["view"], "TapToStartView");
    EXPECT_EQ(first->find('\n'), std::string::npos) << "one line";

    // Same state with frame 11 instead of 10: a new frame number alone must not produce a line.
    EXPECT_FALSE(state.lineIfChanged(kHalfSizeWindow, 11).has_value());
    EXPECT_TRUE(state.lineIfChanged(kHalfSizeWindow, 12, {{"muted", true}}).has_value())
        << "the host's own fields count";
    // The muted field is passed again unchanged below, so the line for frame 13 can come only from
    // what this tap changed.
    game.tapShownButton();
    EXPECT_TRUE(state.lineIfChanged(kHalfSizeWindow, 13, {{"muted", true}}).has_value());
}

}  // namespace
