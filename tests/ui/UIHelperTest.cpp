// The UI helper: one view per level state, its slots and copies, and its set-up errors.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/ui/UiCanvas.h"
#include "ui/UiShellStage.h"
#include "ui/views/DefaultLoadingView.h"
#include "ui/views/InGameView.h"
#include "ui/views/LoseView.h"
#include "ui/views/TapToStartView.h"
#include "ui/views/WinView.h"

namespace {

using Brevant::GameManager::Level::LevelData;
using Brevant::GameManager::Level::LevelFinishStatus;
using Brevant::GameManager::Level::LevelManager;
using Brevant::UI::Views::DefaultLoadingView;
using Brevant::UI::Views::InGameView;
using Brevant::UI::Views::LoseView;
using Brevant::UI::Views::TapToStartView;
using Brevant::UI::Views::WinView;
using platform::LogLevel;
using platform::ViewVisibility;
using uishell::StageOptions;
using uishell::UiShellStage;
using uishell::View;
using uishell::viewTemplate;

using Names = std::vector<std::string>;

constexpr const char* kMissingTemplate = "Please Initialize UIHelper with proper view prefab";

LevelData finish(bool won, LevelFinishStatus forced, std::int32_t score, float satisfaction) {
    LevelData data;
    data.WinStatus = won;
    data.ForcedStatus = forced;
    data.Score = score;
    data.Satisfaction = satisfaction;
    return data;
}

// Every hide of the watched views, in order.
struct HideLog : platform::Trackable {
    // The visibility event passes only the new state, not the view it came from, so each view gets
    // its own watcher that carries the name.
    struct Watch : platform::Trackable {
        HideLog* log;
        std::string name;
        void changed(ViewVisibility v) {
            // Other visibility states are ignored; only the moment a view becomes fully hidden is
            // recorded.
            if (v == ViewVisibility::Hidden) log->hidden.push_back(name);
        }
    };
    void watch(View& view) {
        // Held by pointer because the event keeps the watcher's address, which has to stay the
        // same while the vector grows.
        watches.push_back(std::make_unique<Watch>());
        // The watcher points back at this log, so the log must stay where it is once watching has
        // begun.
        watches.back()->log = this;
        watches.back()->name = view.typeName();
        view.FrameworkView()->onVisibilityChanged.add(watches.back().get(), &Watch::changed);
    }
    std::vector<std::unique_ptr<Watch>> watches;
    Names hidden;
};

TEST(UIHelperLevelStates, EachLevelEventShowsItsOneViewAndHidesTheRest) {
    UiShellStage s;
    s.initializeAll();
    EXPECT_TRUE(s.helper->Initialized());
    // Initialize places the copies hidden; it takes a level event to show one.
    EXPECT_TRUE(s.shown().empty());

    LevelManager::OnLevelReady.raise();
    EXPECT_EQ(s.shown(), Names{"TapToStartView"});
    LevelManager::OnLevelStart.raise();
    EXPECT_EQ(s.shown(), Names{"InGameView"});
    // A start copy that was still fading in is gone at once.
    EXPECT_TRUE(s.copy<TapToStartView>()->FrameworkView()->isHidden());
    LevelManager::OnLevelFinish.raise(finish(true, LevelFinishStatus::None, 0, 0));
    EXPECT_EQ(s.shown(), Names{"WinView"});
}

TEST(UIHelperLevelStates, TheFinishViewFollowsWinStatusAloneWhateverTheRestOfTheResult) {
    struct Case {
        LevelData data;
        const char* shown;
    };
    // The other fields are set to contradict WinStatus: a forced Lose, a negative score or a
    // negative satisfaction still gives the win view, and a forced Win with a score of 1000 still
    // gives the lose view.
    const Case cases[] = {
        {finish(true, LevelFinishStatus::Lose, 0, 0.0f), "WinView"},
        {finish(true, LevelFinishStatus::None, -50, -1.0f), "WinView"},
        {finish(false, LevelFinishStatus::Win, 1000, 1.0f), "LoseView"},
        {finish(false, LevelFinishStatus::None, 100, 0.5f), "LoseView"},
        {finish(false, LevelFinishStatus::Retry, 0, 0.0f), "LoseView"},
        {finish(false, LevelFinishStatus::Draw, 0, 0.0f), "LoseView"},
    };
    UiShellStage s;
    s.initializeAll();
    for (const Case& c : cases) {
        // Puts the in-game view back before each finish. Otherwise the second win row would pass
        // on the view left by the first, even if its own event did nothing.
        LevelManager::OnLevelStart.raise();
        LevelManager::OnLevelFinish.raise(c.data);
        EXPECT_EQ(s.shown(), Names{c.shown}) << c.data.ToString();
    }
}

TEST(UIHelperLevelStates, EventsBeforeTheFirstInitializeShowNothingAndRaiseNothing) {
    // The stage sets up the helper, but its Initialize is deliberately not called, so every slot
    // is empty while the events arrive.
    UiShellStage s;
    EXPECT_NO_THROW({
        LevelManager::OnLevelReady.raise();
        LevelManager::OnLevelStart.raise();
        LevelManager::OnLevelFinish.raise(finish(true, LevelFinishStatus::None, 0, 0));
        s.helper->DisableAll();
    });
    EXPECT_TRUE(s.copies().empty());
    EXPECT_FALSE(s.helper->Initialized());
}

TEST(UIHelperLevelStates, ADisabledHelperMissesEventsAndDoesNotCatchUp) {
    UiShellStage s;
    s.initializeAll();
    // The ready event is raised while the helper is off and is not replayed on enabling, so
    // nothing shows until the next event arrives.
    s.helper->setEnabled(false);
    LevelManager::OnLevelReady.raise();
    s.helper->setEnabled(true);
    EXPECT_TRUE(s.shown().empty());
    LevelManager::OnLevelStart.raise();
    EXPECT_EQ(s.shown(), Names{"InGameView"});
}

TEST(UIHelperSlots, InitializeTwiceLeavesExactlyFourNewHiddenCopies) {
    UiShellStage s;
    s.initializeAll();
    // Shows one of the first copies, so the second Initialize has to replace a visible view as
    // well as hidden ones.
    LevelManager::OnLevelReady.raise();
    const std::vector<View*> placed = s.copies();
    // Handles can still be asked whether their view is live after it is destroyed, which the raw
    // pointers in placed cannot.
    const std::vector<platform::Handle<View>> first(placed.begin(), placed.end());
    ASSERT_EQ(first.size(), 4u);

    s.initializeAll();
    // Lets the requested destruction of the old copies finish before they are counted.
    s.runFrame();
    for (const auto& old : first)
        EXPECT_FALSE(old.live());
    // Counts the raw children of the safe area, so an old copy left behind would show up as a
    // fifth.
    ASSERT_EQ(s.safeArea->childCount(), 4u);
    Names types;
    for (View* v : s.copies()) {
        types.push_back(v->typeName());
        EXPECT_TRUE(v->FrameworkView()->isHidden()) << v->typeName();
    }
    // The copies stand in the order of Initialize's arguments.
    EXPECT_EQ(types, (Names{"TapToStartView", "InGameView", "WinView", "LoseView"}));
}

TEST(UIHelperSlots, AMissingWinTemplateEmptiesTheWinSlotAndAWinShowsNothing) {
    UiShellStage s;
    s.initializeAll();
    // Started after the complete set-up, so the single warning belongs to the empty win template.
    platform::LogCapture log;
    s.helper->Initialize(viewTemplate("TapToStartView"), viewTemplate("InGameView"), {},
                         viewTemplate("LoseView"));
    EXPECT_EQ(log.messages(LogLevel::Warning), Names{kMissingTemplate});
    s.runFrame();
    // The copy placed by the first Initialize must go as well; the slot is emptied, not left with
    // its old view.
    EXPECT_EQ(s.copy<WinView>(), nullptr);
    EXPECT_EQ(s.copies().size(), 3u);

    LevelManager::OnLevelStart.raise();
    LevelManager::OnLevelFinish.raise(finish(true, LevelFinishStatus::None, 0, 0));
    // The in-game view is hidden even though there is no win view to take its place.
    EXPECT_TRUE(s.shown().empty());
    // The empty slot affects wins only; a loss still finds its view.
    LevelManager::OnLevelFinish.raise(finish(false, LevelFinishStatus::None, 0, 0));
    EXPECT_EQ(s.shown(), Names{"LoseView"});
}

TEST(UIHelperSlots, ATemplateWithoutAViewCountsAsMissing) {
    UiShellStage s;
    platform::LogCapture log;
    // A valid template whose root has no view component, so it takes the same path as an empty
    // one: one warning, and the other three views are placed.
    const auto plain = uishell::templateFrom("Plain", R"({"root": {"name": "Plain"}})");
    s.helper->Initialize(plain, viewTemplate("InGameView"), viewTemplate("WinView"),
                         viewTemplate("LoseView"));
    EXPECT_EQ(log.count(LogLevel::Warning, kMissingTemplate), 1u);
    EXPECT_EQ(s.copies().size(), 3u);
}

TEST(UIHelperTaskView, ShowsAloneReplacesTheOldCopyAndSurvivesTheNextInitialize) {
    UiShellStage s;
    s.initializeAll();
    LevelManager::OnLevelReady.raise();
    View* task = s.helper->InitializeAndShowTaskView(viewTemplate("DefaultLoadingView"));
    ASSERT_NE(task, nullptr);
    // The start view was showing, so the task view has to hide it.
    EXPECT_EQ(s.shown(), Names{"DefaultLoadingView"});

    // The next level's Initialize leaves the task copy as it is; ShowStart hides it.
    s.initializeAll();
    s.runFrame();
    // The same pointer as before means that Initialize neither replaced nor moved the task copy.
    ASSERT_EQ(s.copy<DefaultLoadingView>(), task);
    EXPECT_TRUE(task->FrameworkView()->isShown());
    LevelManager::OnLevelReady.raise();
    EXPECT_EQ(s.shown(), Names{"TapToStartView"});
    EXPECT_TRUE(task->FrameworkView()->isHidden());

    View* second = s.helper->InitializeAndShowTaskView(viewTemplate("DefaultLoadingView"));
    // Gives the first task copy time to go, so that the lookup by type below can find only the
    // second.
    s.runFrame();
    EXPECT_NE(second, task);
    EXPECT_EQ(s.copy<DefaultLoadingView>(), second);
}

TEST(UIHelperTaskView, AMissingTemplateHidesEverythingShowsNothingAndDropsTheOldCopy) {
    UiShellStage s;
    s.initializeAll();
    // A handle, because the copy is expected to be destroyed before it is looked at again.
    const platform::Handle<View> old =
        s.helper->InitializeAndShowTaskView(viewTemplate("DefaultLoadingView"));
    platform::LogCapture log;
    EXPECT_EQ(s.helper->InitializeAndShowTaskView({}), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning, kMissingTemplate), 1u);
    EXPECT_TRUE(s.shown().empty());
    s.runFrame();
    EXPECT_FALSE(old.live());
    // The four level views remain, all of them hidden; only the task copy was dropped.
    EXPECT_EQ(s.copies().size(), 4u);
}

TEST(UIHelperTaskView, DisableAllHidesStartInGameFailWinThenTask) {
    UiShellStage s;
    s.initializeAll();
    s.helper->InitializeAndShowTaskView(viewTemplate("DefaultLoadingView"));
    HideLog log;
    for (View* v : s.copies()) {
        // Shown directly and not through the helper, which would hide the others. All five must be
        // visible so that DisableAll has a change to report for each one.
        v->Show();
        log.watch(*v);
    }
    // Half a second lets the views finish appearing before they are hidden.
    s.world.runFor(0.5f);
    ASSERT_EQ(s.shown().size(), 5u);

    s.helper->DisableAll();
    // The lose view goes before the win view here, although the copies are placed the other way
    // round.
    EXPECT_EQ(log.hidden,
              (Names{"TapToStartView", "InGameView", "LoseView", "WinView", "DefaultLoadingView"}));
}

TEST(UIHelperErrors, WithoutAMasterCanvasInitializeFailsAndKeepsTheSlots) {
    UiShellStage s;
    s.initializeAll();
    // The helper looks the canvas up by name, so renaming it is enough to make the lookup fail
    // while the old copies stay in place.
    s.canvas->getComponent<platform::UiCanvas>()->canvasName = "Renamed";
    platform::LogCapture log;
    try {
        s.initializeAll();
        FAIL() << "Initialize went on without a master canvas";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Level manager can not find UI master canvas please search scene for canvas");
    }
    // The failed lookup logs its own error before Initialize throws, so both reports are expected.
    EXPECT_EQ(log.messages(LogLevel::Error),
              Names{"MasterCanvas $ that you search for this is not exist please check "});
    s.runFrame();
    // The canvas is resolved before any slot is touched. A frame has passed, so copies marked for
    // destruction would be gone by now; all four remain and the helper still counts as
    // initialised.
    EXPECT_EQ(s.copies().size(), 4u);
    EXPECT_TRUE(s.helper->Initialized());
}

TEST(UIHelperErrors, AMasterCanvasWithoutTheConfiguredCanvasKindStopsInitialize) {
    struct Case {
        StageOptions options;
        const char* message;
    };
    // A helperMode of 0 asks for the overlay component and 1 for the camera one. Each row pairs
    // that with a canvas of the other kind, which is valid in itself, so only the helper's request
    // can fail.
    const Case cases[] = {
        {{.engineMode = "ScreenSpaceCamera",
          .ownCanvas = "ScreenSpaceCameraCanvas",
          .helperMode = 0},
         "Scree space overlay canvas not assign to canvas object please make sure"},
        {{.ownCanvas = "ScreenSpaceOverlayCanvas", .helperMode = 1},
         "Screen space camera canvas not assigned to canvas object: add a ScreenSpaceCameraCanvas "
         "beside the UI canvas"},
    };
    for (const Case& c : cases) {
        UiShellStage s(c.options);
        try {
            s.initializeAll();
            // Records the failure and goes on, so the remaining rows still run.
            ADD_FAILURE() << "Initialize accepted the canvas";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The first Initialize failed before it placed anything, so no partial set of views is
        // left.
        EXPECT_TRUE(s.copies().empty());
        EXPECT_FALSE(s.helper->Initialized());
    }
}

TEST(UIHelperErrors, AScreenSpaceCameraHelperPlacesItsViewsOnACameraCanvas) {
    // Mode, canvas component and helper all agree on the camera kind, unlike the rows of the test
    // above.
    UiShellStage s({.engineMode = "ScreenSpaceCamera",
                    .ownCanvas = "ScreenSpaceCameraCanvas",
                    .helperMode = 1});
    s.initializeAll();
    EXPECT_EQ(s.copies().size(), 4u);
}

TEST(UIHelperErrors, AWorldSpaceHelperTakesNoCanvasAndSaysItCannotPlaceViews) {
    UiShellStage s({.helperMode = 2});
    try {
        s.initializeAll();
        FAIL() << "a world-space helper placed views";
    } catch (const std::logic_error& e) {
        // A std::logic_error, not the runtime_error of a missing canvas; its text has to name the
        // setting that needs changing.
        EXPECT_NE(std::string(e.what()).find("canvasRenderMode"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(s.copies().empty());
    EXPECT_FALSE(s.helper->Initialized());
}

}  // namespace
