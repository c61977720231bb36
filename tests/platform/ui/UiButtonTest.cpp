// Finger taps reaching framework buttons: what blocks them and who is on top.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"

namespace {

using platform::CanvasRenderMode;
using platform::UiButton;
using platform::Vec2;
using uiframework::Box;
using uiframework::UiScene;

// Counts the clicks of the buttons it watches, by name.
struct ClickLog : platform::Trackable {
    // The click callback carries no argument, so each button gets a listener of its own that knows
    // its name.
    struct Watch : platform::Trackable {
        ClickLog* log;
        std::string name;
        void clicked() { log->clicks.push_back(name); }
    };
    void watch(UiButton& button) {
        // Each Watch is allocated separately because the button keeps a pointer to it: growing the
        // vector moves the unique_ptrs but not the objects.
        watches.push_back(std::make_unique<Watch>());
        watches.back()->log = this;
        watches.back()->name = button.object().name();
        button.onClick.add(watches.back().get(), &Watch::clicked);
    }
    std::vector<std::unique_ptr<Watch>> watches;
    std::vector<std::string> clicks;
};

// The middle of the default 1080 x 1920 screen, where one canvas unit is one pixel.
constexpr Vec2 kCentre{540, 960};
// 200 x 200 around the screen's centre.
constexpr Box kMiddle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200}};

TEST(ButtonTaps, OnlyAButtonThatIsShownActiveEnabledAndInteractableGetsTheTap) {
    struct Case {
        const char* what;
        // Changes the finished scene just before the tap, when the button is already being
        // watched.
        std::function<void(UiScene&, platform::UiView&, UiButton&)> arrange;
        Vec2 at = kCentre;
        bool clicked;
    };
    // The button covers 440 to 640 across and 860 to 1060 up. Its corner (640, 1060) still counts
    // as inside, while x = 641 is one pixel too far.
    const Case cases[] = {
        {"shown", [](UiScene&, platform::UiView&, UiButton&) {}, kCentre, true},
        {"on the border", [](UiScene&, platform::UiView&, UiButton&) {}, {640, 1060}, true},
        {"beside it", [](UiScene&, platform::UiView&, UiButton&) {}, {641, 960}, false},
        {"under a hidden view", [](UiScene&, platform::UiView& v, UiButton&) { v.hide(true); },
         kCentre, false},
        {"under a view that is hiding",
         [](UiScene&, platform::UiView& v, UiButton&) {
             // With a duration, hide() only begins the hiding, and no frame is run here to finish
             // it. A view on its way out already refuses taps.
             v.hideAnimation.duration = 1.0f;
             v.hide();
         },
         kCentre, false},
        {"under a view that is showing",
         [](UiScene&, platform::UiView& v, UiButton&) {
             // The view has to be hidden first, at once, so that show() has a change to animate.
             // Unlike a hiding view, one that is still appearing takes the tap.
             v.hide(true);
             v.showAnimation.duration = 1.0f;
             v.show();
         },
         kCentre, true},
        {"on an inactive object",
         [](UiScene&, platform::UiView& v, UiButton&) { v.object().setActive(false); }, kCentre,
         false},
        {"disabled", [](UiScene&, platform::UiView&, UiButton& b) { b.setEnabled(false); }, kCentre,
         false},
        {"not interactable",
         [](UiScene&, platform::UiView&, UiButton& b) { b.interactable = false; }, kCentre, false},
        {"being destroyed",
         [](UiScene& s, platform::UiView&, UiButton& b) { s.world.destroy(b.object()); }, kCentre,
         false},
        {"on a disabled canvas",
         [](UiScene&, platform::UiView& v, UiButton&) {
             // The view was created directly under the canvas object, so its parent holds the
             // Canvas.
             v.object().parent()->getComponent<platform::Canvas>()->setEnabled(false);
         },
         kCentre, false},
        {"on a world-space canvas",
         [](UiScene&, platform::UiView& v, UiButton&) {
             v.object().parent()->getComponent<platform::Canvas>()->renderMode =
                 CanvasRenderMode::WorldSpace;
         },
         kCentre, false},
    };
    for (const Case& c : cases) {
        // Each case builds its own scene, since the arrangements disable, hide or destroy parts of
        // it.
        UiScene s;
        auto& view = s.view(s.canvas("Canvas"), "View");
        auto& button = s.button(view.object(), "Button", kMiddle);
        ClickLog log;
        log.watch(button);
        c.arrange(s, view, button);
        s.tap(c.at);
        // Compares the count, so a tap delivered twice fails as well as one that is lost.
        EXPECT_EQ(log.clicks.size(), c.clicked ? 1u : 0u) << c.what;
    }
}

TEST(ButtonTaps, OfOverlappingButtonsTheOneDrawnOnTopGetsTheTap) {
    UiScene s;
    auto& canvas = s.canvas("Canvas");
    auto& back = s.button(canvas, "Back", kMiddle);
    auto& front = s.button(canvas, "Front", kMiddle);
    auto& child = s.button(back.object(), "BackChild", kMiddle);  // above Back, below Front
    ClickLog log;
    for (UiButton* b : {&back, &front, &child})
        log.watch(*b);

    s.tap(kCentre);
    // A button that is not interactable does not swallow the tap: it falls through to the next one
    // below, BackChild.
    front.interactable = false;
    s.tap(kCentre);
    child.object().setActive(false);
    s.tap(kCentre);
    // Three taps, three names: each tap reached one button only, and the order is the drawing
    // order from the top down.
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"Front", "BackChild", "Back"}));
}

TEST(ButtonTaps, OverlayCanvasesAreAboveCameraCanvasesThenTheHigherSortingOrderWins) {
    UiScene s;
    auto& overlayLow = s.canvas("OverlayLow", CanvasRenderMode::ScreenSpaceOverlay, 0);
    auto& overlayHigh = s.canvas("OverlayHigh", CanvasRenderMode::ScreenSpaceOverlay, 5);
    // Has the highest sorting order of the three and still comes last, because the render mode is
    // compared before the order.
    auto& camera = s.canvas("Camera", CanvasRenderMode::ScreenSpaceCamera, 99);
    auto& high = s.button(overlayHigh, "High", kMiddle);
    auto& low = s.button(overlayLow, "Low", kMiddle);  // later in the tree, lower order
    auto& behind = s.button(camera, "Behind", kMiddle);
    ClickLog log;
    for (UiButton* b : {&high, &low, &behind})
        log.watch(*b);

    s.tap(kCentre);
    // Taking away the top button lets the next tap show which one lies beneath it.
    high.setEnabled(false);
    s.tap(kCentre);
    low.setEnabled(false);
    s.tap(kCentre);
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"High", "Low", "Behind"}));
}

TEST(ButtonTaps, ToolsFindAButtonsCentreAndClickItAsATapWould) {
    UiScene s;
    s.world.screen().setSize(540, 960);  // half the reference: half the pixels
    auto& view = s.view(s.canvas("Canvas"), "View");
    // In canvas units the button spans 100 to 300 across and 100 to 200 up, so its centre is (200,
    // 150). At half a pixel per unit that is pixel (100, 75).
    auto& button =
        s.button(view.object(), "Button", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    ClickLog log;
    log.watch(button);
    ASSERT_TRUE(button.screenCenter().has_value());
    EXPECT_EQ(*button.screenCenter(), (Vec2{100, 75}));
    EXPECT_EQ(s.world.ui().buttonAt({100, 75}), &button);
    s.tap(*button.screenCenter());
    // A click by code reports whether it took effect, and raises the same onClick as a finger tap.
    EXPECT_TRUE(button.click());
    view.hide(true);
    EXPECT_FALSE(button.click());
    // One click from the tap and one from the first click(); the refused call under the hidden
    // view added none.
    EXPECT_EQ(log.clicks.size(), 2u);
}

}  // namespace
