// The shipped UI content: the master canvas, the four views of the stacking level and the
// UI demonstration level, played through the real level flow with taps on the buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/GameTypes.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Store.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "presentation/Score.h"
#include "ui/canvas/ScreenSpaceOverlayCanvas.h"
#include "ui/extension/UIHelper.h"
#include "ui/extension/demo/MyLevel.h"
#include "ui/views/InGameView.h"
#include "ui/views/LoseView.h"
#include "ui/views/TapToStartView.h"
#include "ui/views/WinView.h"

namespace {

using Brevant::GameManager::Level::LevelManager;
using Brevant::UI::Extension::GameManager::UIHelper;
using Brevant::UI::Views::View;
using platform::LogLevel;

// Every text on labels at or below the object.
std::vector<std::string> textsUnder(const platform::SceneObject& o) {
    std::vector<platform::TextLabel*> labels;
    o.collectComponentsInChildren(labels, true);
    std::vector<std::string> out;
    for (const auto* l : labels)
        out.push_back(l->text);
    return out;
}

// The shown view copies under the helper's safe area, by type name.
std::vector<std::string> shownViews(const platform::SceneObject& safeArea) {
    std::vector<std::string> out;
    for (const auto& child : safeArea.children()) {
        const View* v = child->getComponent<View>();
        if (v && !child->destroyRequested() && v->FrameworkView()->isShown())
            out.push_back(v->typeName());
    }
    return out;
}

class ShippedUi : public ::testing::Test {
protected:
    ShippedUi()
        : previousStore_(platform::sharedCurrentStore()),
          library_(std::make_shared<platform::ContentLibrary>(SKYSTACK_CONTENT_DIR)) {
        registerGameTypes(platform::TypeRegistry::global());
        platform::setCurrentStore(std::make_shared<platform::MemoryStore>());
        world.setRethrowErrors(true);
        world.setSceneSource(library_);
    }
    ~ShippedUi() override { platform::setCurrentStore(previousStore_); }

    platform::SceneObject& masterCanvas() {
        return world.instantiate(library_->loadTemplate("ui/MasterCanvas")->root());
    }
    UIHelper::ViewPrefab view(const char* name) { return library_->loadTemplate(name); }
    void tap(const platform::UiButton& button) {
        ASSERT_TRUE(button.acceptsTaps()) << button.object().name();
        const platform::Vec2 at = *button.screenCenter();
        world.touch().queueFingerDown(0, at);
        world.touch().queueFingerUp(0, at);
        world.runFrame(1.0f / 60.0f);
    }

    std::shared_ptr<platform::IntStore> previousStore_;
    std::shared_ptr<platform::ContentLibrary> library_;
    platform::World world;
};

TEST_F(ShippedUi, TheMasterCanvasCarriesItsPartsAndTheScoreStandsOutsideEveryView) {
    platform::SceneObject& canvas = masterCanvas();
    ASSERT_EQ(world.ui().findCanvas("MasterCanvas"), canvas.getComponent<platform::UiCanvas>());
    EXPECT_EQ(canvas.getComponent<platform::Canvas>()->renderMode,
              platform::CanvasRenderMode::ScreenSpaceOverlay);
    const auto* own = canvas.getComponent<Brevant::UI::Canvas::ScreenSpaceOverlayCanvas>();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->SafeArea(), nullptr);
    EXPECT_EQ(world.findAll<UIHelper>().size(), 1u);
    EXPECT_EQ(world.findFirst<UIHelper>(), canvas.getComponent<UIHelper>());

    // A notch and a home bar: the score keeps clear of them.
    world.screen().setSafeAreaInsets({.left = 0, .right = 0, .top = 90, .bottom = 40});
    const auto* score = world.findFirst<Score>();
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->object().isDescendantOf(own->SafeArea()->object()));
    const auto scoreRect = score->getComponent<platform::RectTransform>()->screenRect();
    ASSERT_TRUE(scoreRect.has_value());
    EXPECT_LE(scoreRect->y + scoreRect->height, 1920.0f - 90.0f);

    auto& helper = *canvas.getComponent<UIHelper>();
    helper.Initialize(view("ui/TapToStartView"), view("ui/InGameView"), view("ui/WinView"),
                      view("ui/LoseView"));
    LevelManager::OnLevelReady.raise();
    for (const platform::SceneObject* o = &score->object(); o; o = o->parent()) {
        EXPECT_EQ(o->getComponent<View>(), nullptr) << o->name();
    }
    helper.DisableAll();
    EXPECT_TRUE(score->isActiveAndEnabled());
}

TEST_F(ShippedUi, TheFourViewsCarryTheirClassesTextsAndWiredButtons) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        bool startButton;
        // The buttons that stand for an action of the host's, in tree order.
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {"ui/TapToStartView", {"Skystack", "Tap to start", "Daily board"}, true, {"daily"}},
        // The level's title and its swipes are the host's to write, and the tip's.
        {"ui/InGameView",
         {"", "", "Swipe to stack", "Undo", "Hint", "Retry"},
         false,
         {"undo", "hint", "retry"}},
        // The stars, the result, the best and the note stay empty until the host fills them.
        {"ui/WinView", {"", "", "", "Level complete!", "Next level", "Share", ""}, true, {"share"}},
        // The reason stays empty until a dead end is shown.
        {"ui/LoseView",
         {"", "Dead end", "Undo", "Try again", "Skip this level"},
         true,
         {"undo", "skip"}},
    };
    platform::SceneObject& canvas = masterCanvas();
    platform::SceneObject& safeArea =
        canvas.getComponent<Brevant::UI::Canvas::ScreenSpaceOverlayCanvas>()->SafeArea()->object();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIHelper::ViewPrefab prefab = view(c.name);
        ASSERT_NE(prefab.component(), nullptr);
        EXPECT_NE(prefab.root().getComponent<platform::UiView>(), nullptr);
        EXPECT_EQ(textsUnder(prefab.root()), c.texts);

        auto& copy = world.instantiate(prefab.root(), &safeArea);
        std::vector<platform::UiButton*> buttons;
        copy.collectComponentsInChildren(buttons);
        std::vector<std::string> actions;
        platform::UiButton* start = nullptr;
        for (platform::UiButton* button : buttons) {
            if (button->action.empty()) {
                EXPECT_EQ(start, nullptr) << "one start button at most";
                start = button;
            } else {
                actions.push_back(button->action);
            }
        }
        EXPECT_EQ(actions, c.actions);
        ASSERT_EQ(start != nullptr, c.startButton);
        if (!start) continue;
        // The button is wired to the view: with no level manager, the start request warns.
        platform::LogCapture log;
        tap(*start);
        EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);
        world.destroy(copy);
        world.runFrame(1.0f / 60.0f);
    }
}

TEST_F(ShippedUi, TheUiDemoLevelPlaysThroughItsViewsByTaps) {
    auto& boot = world.createObject("Boot");
    world.markSurvivesLoads(boot);
    auto& manager = boot.addComponent<LevelManager>();
    manager.levelsConfigs = Brevant::GameManager::Level::LevelConfigList{
        std::dynamic_pointer_cast<const Brevant::GameManager::Level::BaseLevelConfig>(
            library_->loadAsset("ui-demo/MyLevelConfig"))};

    Brevant::GameManager::GameManager::InitializeLevelManager();
    ASSERT_TRUE(world.runUntil([&] { return manager.LevelIsReady(); }, 1.0f / 60.0f, 60));
    EXPECT_EQ(world.activeSceneName(), "GameManager-UI");

    auto* helper = world.findFirst<UIHelper>();
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(helper->Initialized());
    // The views stand in the column under the safe area.
    const platform::SceneObject& views = helper->ViewParent();
    EXPECT_EQ(shownViews(views), std::vector<std::string>{"TapToStartView"});

    // The level placed its configuration's two templates at its placements.
    auto* level = dynamic_cast<Brevant::UI::Extension::GameManager::Demo::MyLevel*>(
        LevelManager::CurrentLevel());
    ASSERT_NE(level, nullptr);
    ASSERT_NE(world.findObject("Dummy"), nullptr);
    EXPECT_EQ(world.findObject("Dummy")->parent()->name(), "dummyPlacement1");
    EXPECT_EQ(world.findObject("SecondDummy")->parent()->name(), "dummyPlacement2");

    auto buttonOf = [&](const char* type) -> const platform::UiButton& {
        for (const auto& child : views.children()) {
            const View* v = child->getComponent<View>();
            if (!v || child->destroyRequested() || v->typeName() != type) continue;
            std::vector<platform::UiButton*> buttons;
            child->collectComponentsInChildren(buttons);
            for (const platform::UiButton* button : buttons) {
                if (button->action.empty()) return *button;  // the view's own start button
            }
        }
        throw std::logic_error(std::string("no ") + type);
    };

    tap(buttonOf("TapToStartView"));
    EXPECT_TRUE(manager.LevelStarted());
    EXPECT_EQ(shownViews(views), std::vector<std::string>{"InGameView"});

    // The demonstration level judges itself a loss.
    Brevant::GameManager::GameManager::ForceFinish();
    EXPECT_EQ(shownViews(views), std::vector<std::string>{"LoseView"});
    world.runFor(0.5f);  // let the lose view slide in: its button is tapped where it rests

    tap(buttonOf("LoseView"));
    ASSERT_TRUE(world.runUntil([&] { return manager.LevelStarted(); }, 1.0f / 60.0f, 60));
    world.runFrame(1.0f / 60.0f);
    // Straight from the finish view to the next level's in-game view.
    EXPECT_EQ(shownViews(views), std::vector<std::string>{"InGameView"});
    EXPECT_NE(LevelManager::CurrentLevel(), level);
}

}  // namespace
