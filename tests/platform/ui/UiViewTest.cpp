// The framework view's show and hide animations, played on the virtual clock.

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiView.h"

namespace {

using platform::Ease;
using platform::Rect;
using platform::RectTransform;
using platform::ScreenEdge;
using platform::UiView;
using platform::ViewVisibility;
using uiframework::expectRect;
using uiframework::UiScene;

// Writes down every visibility change of a view.
struct VisibilityLog : platform::Trackable {
    // Only changes made after this point are recorded, so what happened while the view was created
    // is not in the list.
    explicit VisibilityLog(UiView& view) {
        view.onVisibilityChanged.add(this, &VisibilityLog::note);
    }
    void note(ViewVisibility v) { seen.push_back(v); }
    std::vector<ViewVisibility> seen;
};

class ViewAnimation : public ::testing::Test {
protected:
    // The view is made inside the scene and the log subscribes to the view, so the members must
    // stay declared in the order scene, view, log; C++ initialises them in that order whatever
    // this list says.
    ViewAnimation() : view(s.view(s.canvas("Canvas"), "View")), log(view) {}

    static platform::UiViewAnimation linear(float duration) {
        platform::UiViewAnimation a;
        a.duration = duration;
        a.ease = Ease::Linear;
        return a;
    }
    // The tests ask for whole multiples of 0.05 s, so their sample points fall on round shares of
    // the animation.
    void run(float seconds) { s.world.runFor(seconds, 0.05f); }
    // Both the component and the optional rectangle are dereferenced unchecked, so this needs a
    // view that is laid out on a canvas, as the fixture's is.
    Rect drawn() const { return *view.getComponent<RectTransform>()->screenRect(); }

    UiScene s;
    UiView& view;
    VisibilityLog log;
};

TEST_F(ViewAnimation, AFadeRunsTheAlphaOverTheDurationThenSettles) {
    // The instant hide puts the view at alpha 0 before the show begins and is the first Hidden in
    // the log.
    view.hide(true);
    view.showAnimation = linear(0.4f);
    view.show();
    EXPECT_EQ(view.visibility(), ViewVisibility::Showing);
    EXPECT_TRUE(view.isShown());
    // With a linear ease alpha is elapsed time over duration: 0.1 / 0.4 = 0.25 here, and 0.3 / 0.4
    // = 0.75 after the next run.
    run(0.1f);
    EXPECT_NEAR(view.alpha(), 0.25f, 1e-4f);
    run(0.2f);
    EXPECT_NEAR(view.alpha(), 0.75f, 1e-4f);
    EXPECT_EQ(view.visibility(), ViewVisibility::Showing);
    run(0.1f);
    EXPECT_EQ(view.visibility(), ViewVisibility::Visible);
    EXPECT_EQ(view.alpha(), 1.0f);
    EXPECT_EQ(log.seen, (std::vector{ViewVisibility::Hidden, ViewVisibility::Showing,
                                     ViewVisibility::Visible}));
}

TEST_F(ViewAnimation, ASlideMovesTheViewPastItsEdgeByTheParentsSizeAndShowsItBack) {
    auto hide = linear(0.5f);
    hide.fade = false;
    hide.slide = true;
    hide.edge = ScreenEdge::Bottom;
    view.hideAnimation = hide;
    view.hide();
    run(0.25f);
    // Half of the hide has passed, so the view is half the parent's height down: 1920 / 2 = 960.
    // At the end it is the full 1920 below.
    expectRect(drawn(), {0, -960, 1080, 1920});
    EXPECT_EQ(view.alpha(), 1.0f);  // no fade: drawn until hidden
    run(0.25f);
    EXPECT_TRUE(view.isHidden());
    expectRect(drawn(), {0, -1920, 1080, 1920});
    EXPECT_EQ(view.alpha(), 0.0f);

    auto show = linear(0.2f);
    show.slide = true;
    show.edge = ScreenEdge::Right;
    view.showAnimation = show;
    view.show();
    run(0.1f);
    // The show comes in from its own edge, not from the bottom where the hide left the view: half
    // of the width 1080 is still to go in x, and y is already 0.
    expectRect(drawn(), {540, 0, 1080, 1920});
    run(0.1f);
    expectRect(drawn(), {0, 0, 1080, 1920});
}

TEST_F(ViewAnimation, AScaleGrowsTheViewAroundItsPivot) {
    view.hide(true);
    auto show = linear(0.2f);
    show.scale = true;
    show.hiddenScale = 0.5f;
    view.showAnimation = show;
    view.show();
    run(0.1f);
    // Halfway from scale 0.5 to 1 is 0.75, which makes 810 by 1440; the central pivot splits the
    // rest evenly, (1080 - 810) / 2 = 135 and (1920 - 1440) / 2 = 240.
    expectRect(drawn(), {135, 240, 810, 1440});
    run(0.1f);
    expectRect(drawn(), {0, 0, 1080, 1920});
    EXPECT_EQ(view.transform().localScale(), platform::Vec3::one());
}

TEST_F(ViewAnimation, AHideDuringAShowTurnsBackFromWhereTheViewStands) {
    view.hide(true);
    view.showAnimation = linear(0.4f);
    view.hideAnimation = linear(0.4f);
    view.show();
    run(0.2f);
    // The show has reached 0.5. The hide starts from there at its own full pace, 0.1 / 0.4 = 0.25
    // for each 0.1 s, so it needs 0.2 s and not 0.4 s. The log holds no Visible, since the show
    // never finished.
    view.hide();
    EXPECT_EQ(view.visibility(), ViewVisibility::Hiding);
    run(0.1f);
    EXPECT_NEAR(view.shownShare(), 0.25f, 1e-4f);
    run(0.1f);  // the half of the hide that was left
    EXPECT_TRUE(view.isHidden());
    EXPECT_EQ(log.seen, (std::vector{ViewVisibility::Hidden, ViewVisibility::Showing,
                                     ViewVisibility::Hiding, ViewVisibility::Hidden}));
}

TEST_F(ViewAnimation, AnInstantHideRightAfterAShowHidesAtOnceAndForGood) {
    view.hide(true);
    view.showAnimation = linear(0.4f);
    view.show();
    run(0.1f);
    view.hide(true);
    EXPECT_TRUE(view.isHidden());
    EXPECT_EQ(view.alpha(), 0.0f);
    EXPECT_FALSE(view.isAnimating());
    // This runs well past the 0.4 s of the show, so a show that was still alive would bring the
    // view back. The three log entries are Hidden, Showing and Hidden: an instant hide passes
    // through no Hiding.
    run(1.0f);
    EXPECT_TRUE(view.isHidden());
    EXPECT_EQ(log.seen.back(), ViewVisibility::Hidden);
    EXPECT_EQ(log.seen.size(), 3u);
}

TEST_F(ViewAnimation, ARequestForTheStateTheViewHeadsForChangesNothing) {
    view.show();  // already visible
    EXPECT_TRUE(log.seen.empty());
    view.hideAnimation = linear(0.4f);
    view.hideAnimation.ease = Ease::InOutQuad;
    view.hide();
    run(0.2f);
    view.hide();  // the running hide keeps its curve: no restart from where it stands
    run(0.1f);
    // 0.3 s of 0.4 s is 0.75, and InOutQuad(0.75) = 1 - 2 x 0.25 x 0.25 = 0.875. A hide restarted
    // at 0.2 s would be only a quarter through its curve by now.
    EXPECT_NEAR(view.shownShare(), 0.125f, 1e-4f);  // 1 - InOutQuad(0.75)
    run(0.1f);
    EXPECT_TRUE(view.isHidden());
    EXPECT_EQ(log.seen, (std::vector{ViewVisibility::Hiding, ViewVisibility::Hidden}));
}

TEST_F(ViewAnimation, NestedViewsMultiplyTheirAlphas) {
    view.hideAnimation = linear(1.0f);
    auto& inner = s.view(view.object(), "Inner");
    inner.hideAnimation = linear(1.0f);
    auto& label = s.element(inner.object(), "Label");
    view.hide();
    inner.hide();
    run(0.5f);
    // Each view is halfway through its fade, so the label gets 0.5 x 0.5. It already counts as not
    // shown although neither hide has finished.
    EXPECT_NEAR(platform::effectiveAlpha(label), 0.25f, 1e-4f);
    EXPECT_FALSE(platform::shownThroughViews(label));
}

TEST(ViewCreation, AViewMadeToStartHiddenIsHiddenFromItsCreationAndBringsARectangle) {
    UiScene s;
    auto& canvas = s.canvas("Canvas");
    // The tree is built outside any world so that startHidden is set before the view comes up in
    // one. No RectTransform is added here, so the one found below was brought by the view.
    auto tree = platform::SceneObject::createDetached("Popup");
    tree->addComponent<UiView>().startHidden = true;
    auto& popup = s.world.attach(std::move(tree), &canvas);
    const auto* view = popup.getComponent<UiView>();
    EXPECT_TRUE(view->isHidden());
    ASSERT_NE(popup.getComponent<RectTransform>(), nullptr);
    expectRect(*popup.getComponent<RectTransform>()->screenRect(), {0, 0, 1080, 1920});
}

}  // namespace
