// The shell's views: the companion framework view, show and hide, data updates and clicks
// only while enabled, and the demonstration view's particle buttons.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ParticleEffect.h"
#include "ui/UiShellStage.h"
#include "ui/buttons/BaseButton.h"
#include "ui/demo/TestView.h"
#include "ui/model/UIDataModel.h"
#include "ui/views/DefaultLoadingView.h"
#include "ui/views/InGameView.h"
#include "ui/views/NotImplementedError.h"
#include "ui/views/TapToStartView.h"
#include "ui/views/WinView.h"

namespace {

using Brevant::UI::Model::UIDataModel;
using Brevant::UI::Views::DefaultLoadingView;
using Brevant::UI::Views::InGameView;
using Brevant::UI::Views::NotImplementedError;
using Brevant::UI::Views::TapToStartView;
using Brevant::UI::Views::WinView;
using platform::LogLevel;
using platform::ViewVisibility;
using uishell::SpyView;
using uishell::templateFrom;
using uishell::UiShellStage;
using uishell::View;
using uishell::viewTemplate;

// A copy of the template on the stage's safe area.
template <class T>
T& place(UiShellStage& s, const std::string& type, float seconds = 0.2f) {
    // The result of getComponent is dereferenced unchecked, so the type string must name the same
    // view class as T.
    return *s.world.instantiate(viewTemplate(type, seconds)->root(), s.safeArea).getComponent<T>();
}

// Works only for view types to which viewTemplate gives a start button, which it adds as the first
// child: TapToStartView, WinView and LoseView.
platform::UiButton& startButtonOf(const View& view) {
    return *view.object().child(0).getComponent<platform::UiButton>();
}

// Builds the view detached so that label and calls are set before it enters the world. The
// caller's vector is held by pointer and must outlive any update the view receives.
SpyView& spy(UiShellStage& s, const std::string& label, std::vector<std::string>& calls) {
    auto tree = platform::SceneObject::createDetached(label);
    auto& v = tree->addComponent<SpyView>();
    v.label = label;
    v.calls = &calls;
    // Moving the pointer hands over ownership but leaves the object where it is, so v stays valid.
    s.world.attach(std::move(tree), s.safeArea);
    return v;
}

TEST(ViewCompanion, AViewOrButtonAddedAloneBringsItsFrameworkPart) {
    UiShellStage s;
    auto& o = s.world.createObject("Bare", s.safeArea);
    auto& view = o.addComponent<InGameView>();
    ASSERT_NE(view.FrameworkView(), nullptr);
    EXPECT_EQ(view.FrameworkView(), o.getComponent<platform::UiView>());
    // One exactly: adding the view must not leave a second framework view on the object.
    EXPECT_EQ(o.getComponents<platform::UiView>().size(), 1u);

    auto& b = s.world.createObject("Button", s.safeArea);
    auto& base = b.addComponent<UI::Scripts::Buttons::BaseButton>();
    EXPECT_EQ(base.frameworkButton.get(), b.getComponent<platform::UiButton>());
}

TEST(ViewShowHide, ForceHideRightAfterShowHidesAtOnceWhileHidePlaysTheHideAnimation) {
    UiShellStage s;
    auto& view = place<InGameView>(s, "InGameView", 0.5f);
    platform::UiView& framework = *view.FrameworkView();
    // Gives the test a known hidden state to start from, whatever the view did when it was placed.
    view.ForceHide();
    view.Show();
    EXPECT_EQ(framework.visibility(), ViewVisibility::Showing);
    view.ForceHide();
    EXPECT_EQ(framework.visibility(), ViewVisibility::Hidden);
    // Runs well past the 0.5 second show animation, so an interrupted show that carried on would
    // be seen here.
    s.world.runFor(1.0f);
    EXPECT_EQ(framework.visibility(), ViewVisibility::Hidden);

    view.Show();
    s.world.runFor(0.5f);
    EXPECT_EQ(framework.visibility(), ViewVisibility::Visible);
    view.Hide();
    // Half of the 0.5 second hide animation: still Hiding now, and Hidden once the second 0.25
    // seconds have passed.
    s.world.runFor(0.25f);
    EXPECT_EQ(framework.visibility(), ViewVisibility::Hiding);
    s.world.runFor(0.25f);
    EXPECT_EQ(framework.visibility(), ViewVisibility::Hidden);
}

// Each start request with no level manager leaves one warning: the count of warnings is
// the count of click actions.
TEST(ViewClicks, AViewSwitchedOffAndOnTwiceGetsOneUpdateAndOneClickAction) {
    UiShellStage s;
    std::vector<std::string> calls;
    auto& spyView = spy(s, "spy", calls);
    auto& start = place<TapToStartView>(s, "TapToStartView");
    // The first enable plus two more could leave three subscriptions if disabling did not remove
    // the old one; the update would then be written down three times instead of once.
    for (int i = 0; i < 2; ++i) {
        spyView.setEnabled(false);
        spyView.setEnabled(true);
        start.setEnabled(false);
        start.setEnabled(true);
    }
    UIDataModel model;
    model.TestField(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"spy:7"}));

    // Created after the switching on and off, right before the tap, so the warning counted below
    // belongs to the click.
    platform::LogCapture log;
    s.tap(startButtonOf(start));
    EXPECT_EQ(log.messages(LogLevel::Warning).size(), 1u);
}

TEST(ViewClicks, AClickOnTheStartButtonOfADisabledViewDoesNothing) {
    UiShellStage s;
    auto& win = place<WinView>(s, "WinView");
    win.setEnabled(false);
    platform::LogCapture log;
    s.tap(startButtonOf(win));
    // A start request with no level manager would leave a warning, so an empty log shows that the
    // view's handler did not run.
    EXPECT_TRUE(log.entries().empty());
    // The button itself still took the tap: only the view's handler is gone.
    EXPECT_TRUE(startButtonOf(win).acceptsTaps());
}

TEST(ViewClicks, AStartButtonViewWithoutItsButtonSaysWhichFieldIsMissing) {
    UiShellStage s;
    auto& o = s.world.createObject("NoButton", s.safeArea);
    try {
        // The object is already in the world, so the view is enabled inside this call, and the
        // stage's rethrow setting lets the error out to the catch below.
        o.addComponent<TapToStartView>();
        FAIL() << "the enable step accepted a view without its start button";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("startButton"), std::string::npos) << e.what();
    }
}

TEST(ViewData, SettingTestFieldWithNoViewEnabledOnlyStoresTheValue) {
    UiShellStage s;
    auto& loading = place<DefaultLoadingView>(s, "DefaultLoadingView");
    loading.setEnabled(false);  // would refuse the update if it listened
    UIDataModel model;
    // With an argument TestField stores the value and notifies the enabled views; without one it
    // reads the value back.
    EXPECT_NO_THROW(model.TestField(42));
    EXPECT_EQ(model.TestField(), 42);
}

// Enabling puts a view at the end of the update order. Switching the first spy off and on
// therefore turns first, last into last, first. The InGameView and WinView in between take updates
// as well but write nothing to calls.
TEST(ViewData, UpdatesReachEnabledViewsInTheOrderTheyWereEnabledUntilOneRefuses) {
    UiShellStage s;
    std::vector<std::string> calls;
    auto& first = spy(s, "first", calls);
    place<InGameView>(s, "InGameView");
    place<WinView>(s, "WinView");
    auto& last = spy(s, "last", calls);
    first.setEnabled(false);
    first.setEnabled(true);  // now enabled after `last`

    UIDataModel model;
    model.TestField(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"last:1", "first:1"}));

    calls.clear();
    auto& loading = place<DefaultLoadingView>(s, "DefaultLoadingView");
    spy(s, "afterLoading", calls);
    // The loading view comes after both spies and throws, so "last:2" and "first:2" are already
    // written while the spy enabled after it gets nothing.
    EXPECT_THROW(model.TestField(2), NotImplementedError);
    // The new value is kept although the notification threw, so it must be stored before the views
    // are told.
    EXPECT_EQ(model.TestField(), 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"last:2", "first:2"}));
    (void)loading;
    (void)last;
}

class ParticleButtons : public ::testing::Test {
protected:
    // The tests reach the children by position: 0 is the effect, 1 the play button and 2 the stop
    // button. The buttons take the left and right halves, so a tap at the centre of one cannot
    // land on the other. With playOnStart false, the effect plays only once something starts it.
    static std::shared_ptr<const platform::Template> testView(bool withParticles) {
        // A JSON null leaves the view without an effect, while the Particles child is still
        // created.
        const std::string particles = withParticles ? R"({"ref": "particles"})" : "null";
        return templateFrom("TestView", R"({"root": {
            "name": "TestView",
            "components": [
              {"type": "UiView"},
              {"type": "TestView", "idleParticleSystem": )" +
                                            particles + R"(,
               "playParticleButton": {"ref": "play"}, "stopParticleButton": {"ref": "stop"}}
            ],
            "children": [
              {"name": "Particles", "id": "particles",
               "components": [{"type": "ParticleEffect", "playOnStart": false}]},
              {"name": "Play", "id": "play", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                {"type": "UiButton"}]},
              {"name": "Stop", "id": "stop", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "UiButton"}]}
            ]}})");
    }
    platform::SceneObject& make(bool withParticles) {
        return s.world.instantiate(testView(withParticles)->root(), s.safeArea);
    }
    // Pass 1 for play or 2 for stop; child 0 carries no button, and the result is dereferenced
    // unchecked.
    const platform::UiButton& button(platform::SceneObject& view, std::size_t index) {
        return *view.child(index).getComponent<platform::UiButton>();
    }

    UiShellStage s;
};

TEST_F(ParticleButtons, PlayAndStopTheIdleEffectAndStopLeavesAStoppedEffectStopped) {
    auto& view = make(true);
    const auto& effect = *view.child(0).getComponent<platform::ParticleEffect>();
    // Stop comes first, while the effect has not been started, to show that stopping it then does
    // not set it playing.
    s.tap(button(view, 2));
    EXPECT_FALSE(effect.isPlaying());
    s.tap(button(view, 1));
    EXPECT_TRUE(effect.isPlaying());
    s.tap(button(view, 2));
    EXPECT_FALSE(effect.isPlaying());

    // The effect is stopped at this point, so if the disabled view still listened, the tap on play
    // would start it and the last check would fail.
    view.getComponent<Brevant::UI::Demo::Views::TestView>()->setEnabled(false);
    s.tap(button(view, 1));
    EXPECT_FALSE(effect.isPlaying());
}

TEST_F(ParticleButtons, WithoutAnEffectTheButtonsDoNothing) {
    auto& view = make(false);
    platform::LogCapture log;
    s.tap(button(view, 1));
    s.tap(button(view, 2));
    EXPECT_TRUE(log.entries().empty());
    // The effect is in the tree but not wired to the view, so this also shows that the view does
    // not go looking for one itself.
    EXPECT_FALSE(view.child(0).getComponent<platform::ParticleEffect>()->isPlaying());
}

}  // namespace
