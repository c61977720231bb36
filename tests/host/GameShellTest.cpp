// The game shell as a player meets it, by touch on the in-game view's buttons and by the
// actions every key and button comes down to: undo, hint and retry while a level plays,
// retry and skip that start the level at once, and quit only where the host can quit.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analytics/Quillmark.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "support/OneLevelGame.h"
#include "support/ShellGame.h"
#include "support/TempFolder.h"

namespace {

using host::PlayerAction;
using testing_support::OneLevelGame;
using testing_support::ShellGame;

// The custom analytics events and every time a view became fully shown.
class Watched : public platform::Trackable {
public:
    // Listens from construction on, so whatever happened while the game was being built before it
    // is not recorded.
    explicit Watched(platform::World& world) : world_(&world) {
        Brevant::Analytics::Scripts::Quillmark::OnCall.add(this, &Watched::onCall);
        world.ui().onViewVisibilityChanged.add(this, &Watched::onView);
    }
    // Both events hold this object's address, so it must leave them before it goes. The world has
    // to be alive at this point, which is why the tests declare the watcher after the game: locals
    // are destroyed in reverse order.
    ~Watched() override {
        Brevant::Analytics::Scripts::Quillmark::OnCall.remove(this, &Watched::onCall);
        world_->ui().onViewVisibilityChanged.remove(this, &Watched::onView);
    }
    void onCall(const Brevant::Analytics::Scripts::QuillmarkCall& call) {
        const auto json = nlohmann::json::parse(call.toJson());
        // Other kinds of analytics call are dropped, so a test can compare the whole list of
        // custom events exactly.
        if (json["call"] == "customEvent") events.push_back(json["name"]);
    }
    void onView(platform::UiView& view, platform::ViewVisibility visibility) {
        if (visibility == platform::ViewVisibility::Visible) shown.push_back(view.object().name());
    }
    std::vector<std::string> events;
    std::vector<std::string> shown;

private:
    platform::World* world_;
};

TEST(GameShell, TheInGameButtonsUndoHintAndRetryByTouch) {
    ShellGame game(OneLevelGame::shippedLevel("11-tall-order.json"));
    Watched watched(game.world);
    game.tap("StartButton");
    const auto start = game.buildings();
    ASSERT_EQ(game.view(), "InGameView");
    EXPECT_EQ(game.button("UndoButton")["disabled"], true) << "nothing to undo at the start";
    EXPECT_EQ(game.button("HintButton")["action"], "hint");

    game.tap("HintButton", false);
    // Read before settle(), which runs on until the hint has gone again.
    EXPECT_EQ(game.state()["hint"], "L") << "the first swipe of the recorded solution";
    game.settle();
    EXPECT_EQ(game.state()["hint"], nullptr) << "it shows for a moment";
    game.perform(PlayerAction::SwipeLeft);
    // The state leaves the "disabled" entry out for a button that works, so the check is for its
    // absence and not for a false.
    EXPECT_FALSE(game.button("UndoButton").contains("disabled"));
    game.tap("UndoButton");
    EXPECT_EQ(game.buildings(), start);
    EXPECT_EQ(game.button("UndoButton")["disabled"], true);

    // Gives the retry something to take back; without a swipe the board would already equal its
    // start.
    game.perform(PlayerAction::SwipeUp);
    // Forgets the views shown since the watcher began, so that the comparison below covers the
    // retry alone.
    watched.shown.clear();
    game.tap("RetryButton");
    EXPECT_EQ(game.view(), "InGameView");
    EXPECT_EQ(game.buildings(), start);
    EXPECT_EQ(watched.shown, std::vector<std::string>{"InGameView"})
        << "no second \"Tap to start\"";
    // This is the whole list since the watcher began: the taps on the start and hint buttons sent
    // no custom event, undo and retry one each.
    EXPECT_EQ(watched.events, (std::vector<std::string>{"guiClick:undo:0", "guiClick:retry:0"}));
}

TEST(GameShell, SkipWorksOnTheStartViewAndRetryAndSkipStartAtOnce) {
    ShellGame game;
    Watched watched(game.world);
    ASSERT_EQ(game.view(), "TapToStartView");
    // Asked for on the start view, so the skip has to both leave level 1 and begin the next one.
    // Over the skip, the retry and the second skip the level goes 1, 2, 2, 3.
    game.perform(PlayerAction::Skip);
    EXPECT_EQ(game.view(), "InGameView");
    EXPECT_EQ(game.state()["level"], 2);
    game.perform(PlayerAction::Retry);
    EXPECT_EQ(game.state()["level"], 2) << "a retry keeps the level";
    game.perform(PlayerAction::Skip);
    EXPECT_EQ(game.view(), "InGameView");
    EXPECT_EQ(game.state()["level"], 3);
    for (const std::string& view : watched.shown)
        EXPECT_NE(view, "TapToStartView") << "the start view shows at launch only";
}

TEST(GameShell, KeysGoThroughTheOneKeyMapAndQuitOnlyWhereAHostCan) {
    ShellGame game(OneLevelGame::shippedLevel("11-tall-order.json"));
    EXPECT_TRUE(game.shell.key({"Enter"}));
    game.settle();
    EXPECT_EQ(game.view(), "InGameView");
    // A false result tells the host that the shell has no use for the key, so the host may let it
    // go elsewhere.
    EXPECT_FALSE(game.shell.key({"x"}));
    EXPECT_TRUE(game.shell.key({"m"}));
    EXPECT_TRUE(game.shell.muted());
    // No notice is up here, so Escape gets as far as asking to quit.
    EXPECT_TRUE(game.shell.key({"Escape"}));
    EXPECT_TRUE(game.shell.quitRequested());

    host::ShellOptions page;
    page.session.content = SKYSTACK_CONTENT_DIR;
    // The key map still names Quit for q; it is this option that makes the shell turn the key down
    // and leave the quit request unset.
    page.canQuit = false;
    host::GameShell pageShell(std::move(page));
    EXPECT_FALSE(pageShell.key({"q"})) << "a page leaves Q to the browser";
    EXPECT_FALSE(pageShell.quitRequested());
}

TEST(GameShell, OnTheFirstLevelTheGuidePointsTheFirstSwipeUntilThePlayerSwipes) {
    ShellGame game(std::nullopt, true);
    game.tap("StartButton", false);
    game.runUntil([&] { return game.shell.guide().showing(); }, "the guide's arrow");
    // Runs 300 frames without a swipe, to see that the guide does not give up by itself.
    for (int i = 0; i < 60 * 5; ++i)
        game.frame();
    EXPECT_TRUE(game.shell.guide().showing()) << "it shows again and again while nobody swipes";
    // Sent to the shell directly, so that the wait for the guide to go comes first and the game
    // settles into its win only afterwards.
    game.shell.perform(PlayerAction::SwipeRight);
    game.runUntil([&] { return !game.shell.guide().showing(); }, "the guide to go");
    game.settle();
    EXPECT_EQ(game.view(), "WinView") << "First steps is won in one swipe";
}

// The text of the label of that name under the view of that name.
std::string labelText(platform::World& world, const std::string& view, const std::string& label) {
    // Goes through the views without asking whether they are shown, and returns the first match.
    // The text "(none)" stands for a missing view or label, so a comparison fails with something
    // readable instead of a null pointer.
    for (const platform::UiView* shown : world.ui().views()) {
        if (shown->object().name() != view) continue;
        std::vector<platform::TextLabel*> labels;
        shown->object().collectComponentsInChildren(labels);
        for (const platform::TextLabel* found : labels) {
            if (found->object().name() == label) return found->text;
        }
    }
    return "(none)";
}

TEST(GameShell, ShowsTheLevelAndTheSwipesAgainstParAndTheStarsOfAWin) {
    ShellGame game(OneLevelGame::shippedLevel("11-tall-order.json"));
    game.tap("StartButton");
    EXPECT_EQ(game.state()["swipes"], 0);
    EXPECT_EQ(game.state()["par"], 5);
    EXPECT_EQ(labelText(game.world, "InGameView", "LevelTitle"), "Level 1 \u00b7 Tall order");
    struct Step {
        PlayerAction action;
        int swipes;
    };
    // The count follows the moves that stand on the board, not the actions performed: two swipes
    // make 2, the undo takes it back to 1, the next swipe makes 2 again and the retry clears it to
    // 0.
    for (const Step& step : {Step{PlayerAction::SwipeLeft, 1}, Step{PlayerAction::SwipeUp, 2},
                             Step{PlayerAction::Undo, 1}, Step{PlayerAction::SwipeUp, 2},
                             Step{PlayerAction::Retry, 0}}) {
        game.perform(step.action);
        EXPECT_EQ(game.state()["swipes"], step.swipes) << host::nameOf(step.action);
    }
    EXPECT_EQ(labelText(game.world, "InGameView", "Swipes"), "0 swipes \u00b7 par 5");
    // The retry left the count at 0, so these five swipes are the whole play: 5 against a par of 5
    // gives three stars and a best of 5.
    for (const PlayerAction swipe :
         {PlayerAction::SwipeLeft, PlayerAction::SwipeUp, PlayerAction::SwipeRight,
          PlayerAction::SwipeDown, PlayerAction::SwipeRight})
        game.perform(swipe);
    const auto won = game.state();
    ASSERT_EQ(won["view"], "WinView");
    EXPECT_EQ(won["stars"], 3);
    EXPECT_EQ(won["best"], 5);
    EXPECT_EQ(labelText(game.world, "WinView", "Stars"), "\u2605\u2605\u2605");
    EXPECT_EQ(labelText(game.world, "WinView", "Result"), "5 swipes \u00b7 par 5");
}

// What the game warns of shows on screen, whole, until the player dismisses it: by the
// notice's button (touch or mouse) or by Escape, which closes the notice before it quits.
TEST(GameShell, AWarningShowsInTheNoticeUntilThePlayerDismissesIt) {
    const testing_support::TempFolder folder;
    // The closing brace is missing, so the text does not parse as JSON, and that brings up the
    // warning this test needs at launch.
    const auto store = folder.write("progress.json", R"({"Brevant_CurrentLevel": 4)");
    ShellGame game(std::nullopt, false, [&](host::ShellOptions& options) {
        // The notice board goes into the options before the shell is built, because the first
        // warning comes while the progress is being loaded.
        options.notices = std::make_unique<host::NoticeBoard>();
        options.session.store = store;
    });
    // The notice's lines, joined, while it shows.
    const auto shownText = [&game] {
        std::string text;
        for (const platform::TextLabel* label : game.world.findAll<platform::TextLabel>()) {
            const platform::SceneObject* notice = label->object().parent();
            // Keeps the labels directly under the notice and, of those, the active ones, so a
            // closed notice gives an empty text. The space after each line rejoins words that were
            // parted between two labels.
            if (notice && notice->name() == "Notice" && label->object().activeInHierarchy())
                text += label->text + " ";
        }
        return text;
    };
    ASSERT_FALSE(game.button("NoticeOk").is_null()) << "the notice shows at the start";
    EXPECT_EQ(game.button("NoticeOk")["action"], "dismiss");
    // Compares the copy's name only up to ".corrupt-" and leaves open what follows.
    EXPECT_NE(shownText().find("it is kept as " + store.string() + ".corrupt-"), std::string::npos)
        << shownText();
    game.tap("NoticeOk");
    EXPECT_TRUE(game.button("NoticeOk").is_null());
    EXPECT_EQ(game.view(), "TapToStartView") << "the tap went to the notice, not the start";

    // Logged after the first notice was dismissed: closing one must not silence the warnings that
    // come later.
    platform::Log::warning("a second warning");
    game.settle();
    EXPECT_NE(shownText().find("a second warning"), std::string::npos) << shownText();
    // The key counts as used although no quit follows, since closing the notice is what it was
    // used for.
    EXPECT_TRUE(game.shell.key({"Escape"}));
    game.settle();
    EXPECT_TRUE(game.button("NoticeOk").is_null());
    EXPECT_FALSE(game.shell.quitRequested()) << "Escape closed the notice only";
}

}  // namespace
