// Rectangles of UI objects in canvas units and pixels, canvas scaling, and the safe area.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTestScene.h"

namespace {

using platform::CanvasRenderMode;
using platform::Rect;
using platform::RectTransform;
using platform::Vec2;
using uiframework::Box;
using uiframework::expectRect;
using uiframework::kStretch;
using uiframework::UiScene;

// Builds small canvases and compares the rectangles of their objects, in canvas units or pixels,
// with values worked out by hand. An object's rectangle comes from its parent's through anchors,
// pivot, offset and size; the canvas factor and the transforms' scales then turn it into pixels.
// Rectangles are given as left, bottom, width and height, with y growing upwards. Tests change a
// field or the screen and read the result straight away, without running a frame. The later tests
// cover the safe area, which follows the screen's insets, and the screen's own checks.
Rect pixels(const platform::SceneObject& o) {
    const auto rect = o.getComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(rect.has_value()) << o.name();
    return rect.value_or(Rect{});
}

TEST(RectTransformLayout, AnchorsPivotSizeAndOffsetsPlaceTheRectangleInPixels) {
    struct Case {
        const char* what;
        Box box;
        Rect expected;  // on the default 1080 x 1920 screen, one pixel per canvas unit
    };
    // The size is the anchors' span plus the size delta, and the pivot point sits at the anchors
    // plus the offset. For the inset case: 1080 - 60 = 1020 wide, pivot at 540 - 10 = 530, left
    // edge at 530 - 510 = 20.
    const Case cases[] = {
        {"default: 100 x 100 at the centre", Box{}, {490, 910, 100, 100}},
        {"stretched, inset by offsets",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-60, -80}},
         {20, 30, 1020, 1840}},
        {"pinned to the top-right corner by its own corner",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}},
         {870, 1810, 200, 100}},
        {"a strip along the bottom", {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 150}}, {0, 0, 1080, 150}},
        {"a column between anchors at a quarter and a half",
         {{0.25f, 0}, {0.5f, 1}, {0, 0}, {5, 0}, {}},
         {275, 0, 270, 1920}},
    };
    for (const Case& c : cases) {
        UiScene s;
        auto& canvas = s.canvas("Canvas");
        const auto& o = s.element(canvas, "Element", c.box);
        SCOPED_TRACE(c.what);
        expectRect(pixels(o), c.expected);
        // With one pixel per unit and no scaling, the layout rectangle and the drawn one are the
        // same.
        expectRect(o.getComponent<RectTransform>()->layoutRect(), c.expected);
    }
}

TEST(RectTransformLayout, ChildrenLayOutInTheirParentAndScaleWithItAroundItsPivot) {
    UiScene s;
    auto& canvas = s.canvas("Canvas");
    // Centred on (540, 960), the panel covers 340 to 740 across and 760 to 1160 up.
    auto& panel =
        s.element(canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400}});
    auto& corner = s.element(panel, "Corner", {{0, 0}, {0, 0}, {0, 0}, {}, {50, 50}});
    // A plain object in between passes its parent's rectangle through.
    auto& group = s.world.createObject("Group", &panel);
    auto& filler = s.element(group, "Filler");
    expectRect(pixels(corner), {340, 760, 50, 50});
    expectRect(pixels(filler), {340, 760, 400, 400});

    // Scaling works around the panel's pivot at (540, 960). The left edge, 200 away, moves to 540
    // - 400 = 140, and the bottom edge to 960 - 100 = 860. The corner child shares that point and
    // is scaled to 100 x 25.
    panel.transform().setLocalScale({2, 0.5f, 1});
    expectRect(pixels(panel), {140, 860, 800, 200});
    expectRect(pixels(corner), {140, 860, 100, 25});
    // The layout itself does not change with the scale; only the drawn rectangle does.
    expectRect(corner.getComponent<RectTransform>()->layoutRect(), {340, 760, 50, 50});
}

TEST(RectTransformLayout, SettingOneOffsetCornerKeepsTheOther) {
    UiScene s;
    auto& canvas = s.canvas("Canvas");
    // The uneven pivot matters: moving one corner changes the size, and the anchored position has
    // to shift by the pivot's share of it or the other corner would move too.
    auto& o = s.element(canvas, "Element", {{0, 0}, {1, 1}, {0.25f, 0.75f}, {}, {}});
    auto& rt = *o.getComponent<RectTransform>();
    rt.setOffsetMin({30, 40});
    rt.setOffsetMax({-50, -60});
    EXPECT_EQ(rt.offsetMin(), (Vec2{30, 40}));
    EXPECT_EQ(rt.offsetMax(), (Vec2{-50, -60}));
    // 1080 - 30 - 50 = 1000 wide and 1920 - 40 - 60 = 1820 high.
    expectRect(pixels(o), {30, 40, 1000, 1820});
    rt.setOffsetMin({0, 0});
    EXPECT_EQ(rt.offsetMax(), (Vec2{-50, -60}));
    expectRect(pixels(o), {0, 0, 1030, 1860});
}

TEST(CanvasScaling, CanvasUnitsFollowTheScreenFromTheReferenceResolution) {
    struct Case {
        int width, height;
        float match;
        float factor;
    };
    const Case cases[] = {
        {540, 960, 0.0f, 0.5f},                 // half the reference both ways
        {1920, 1080, 0.0f, 1920.0f / 1080.0f},  // width decides
        {1920, 1080, 1.0f, 1080.0f / 1920.0f},  // height decides
        {1920, 1080, 0.5f, 1.0f},               // the geometric mean of the two
        {1920, 1080, 7.0f, 1080.0f / 1920.0f},  // a match above 1 is held at 1
    };
    for (const Case& c : cases) {
        UiScene s;
        s.world.screen().setSize(c.width, c.height);
        auto& canvasObject = s.canvas("Canvas");
        auto& canvas = *canvasObject.getComponent<platform::Canvas>();
        // Set after the canvas was made; the factor still has to follow it when asked for.
        canvas.matchWidthOrHeight = c.match;
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        // For match 0.5 the ratios 1920 / 1080 and 1080 / 1920 multiply to 1, and so does the root
        // of their product.
        EXPECT_NEAR(canvas.effectiveScaleFactor(), c.factor, 1e-4f);
        // A 100-unit square at the centre is 100 x factor pixels wide, still centred.
        const auto& o = s.element(canvasObject, "Square", Box{});
        // At 540 x 960 the factor 0.5 makes the side 50 pixels, placed at (245, 455).
        const float side = 100.0f * c.factor;
        expectRect(pixels(o), {c.width / 2.0f - side / 2, c.height / 2.0f - side / 2, side, side},
                   1e-2f);
    }
}

TEST(CanvasScaling, AConstantPixelCanvasUsesItsOwnScaleFactor) {
    UiScene s;
    auto& canvasObject = s.canvas("Canvas");
    auto& canvas = *canvasObject.getComponent<platform::Canvas>();
    canvas.scaleWithScreenSize = false;
    canvas.scaleFactor = 3.0f;
    // The screen holds 1080 / 3 by 1920 / 3 canvas units; the reference resolution plays no part.
    expectRect(canvasObject.getComponent<RectTransform>()->layoutRect(), {0, 0, 360, 640});
    canvas.scaleFactor = -1.0f;  // unusable: one pixel per unit
    EXPECT_EQ(canvas.effectiveScaleFactor(), 1.0f);
}

TEST(CanvasScaling, WorldSpaceCanvasesAndObjectsOffAnyCanvasHaveNoScreenRectangle) {
    UiScene s;
    auto& panel = s.canvas("Panel", CanvasRenderMode::WorldSpace);
    auto& rt = *panel.getComponent<RectTransform>();
    rt.sizeDelta = {4, 2};
    rt.pivot = {0.5f, 0};
    // A world-space canvas lies around its own pivot: the left edge is at -0.5 * 4 = -2, and the
    // bottom at 0. It has a layout but no place in screen pixels.
    expectRect(rt.layoutRect(), {-2, 0, 4, 2});
    EXPECT_FALSE(rt.screenRect().has_value());
    EXPECT_FALSE(s.element(panel, "Child").getComponent<RectTransform>()->screenRect().has_value());

    auto& loose = s.world.createObject("Loose");
    EXPECT_FALSE(loose.addComponent<RectTransform>().screenRect().has_value());
    EXPECT_EQ(loose.getComponent<RectTransform>()->canvas(), nullptr);
}

TEST(CanvasScaling, ANestedCanvasLaysOutLikeAnyObjectOfTheCanvasAbove) {
    UiScene s;
    s.world.screen().setSize(540, 960);
    auto& root = s.canvas("Root");
    auto& nested = s.element(root, "Nested", {{0, 0}, {0.5f, 0.5f}, {0, 0}, {}, {}});
    // The render mode of a canvas below another one is ignored: the object still belongs to the
    // root canvas and has a screen rectangle.
    nested.addComponent<platform::Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    EXPECT_EQ(nested.getComponent<RectTransform>()->canvas(),
              root.getComponent<platform::Canvas>());
    // Half of the 540 x 960 screen in each direction.
    expectRect(pixels(nested), {0, 0, 270, 480});
}

class SafeAreaFitting : public ::testing::Test {
protected:
    // Box{} by itself would be 100 x 100 at the centre, so the larger rectangles in these tests
    // are the work of the SafeArea added here.
    SafeAreaFitting() : canvas(s.canvas("Canvas")), area(s.element(canvas, "SafeArea", Box{})) {
        fitter = &area.addComponent<platform::SafeArea>();
        content = &s.element(area, "Content");
    }

    // Has to be declared before the references, because members are initialised in this order and
    // the objects are created in the scene.
    UiScene s;
    platform::SceneObject& canvas;
    platform::SceneObject& area;
    platform::SafeArea* fitter;
    platform::SceneObject* content;
};

TEST_F(SafeAreaFitting, TheRectangleFollowsTheHostsInsetsAtOnce) {
    expectRect(pixels(area), {0, 0, 1080, 1920});
    s.world.screen().setSafeAreaInsets({.left = 10, .right = 30, .top = 120, .bottom = 60});
    // Starts at the left and bottom insets: 1080 - 10 - 30 = 1040 wide and 1920 - 120 - 60 = 1740
    // high.
    expectRect(pixels(area), {10, 60, 1040, 1740});
    expectRect(pixels(*content), {10, 60, 1040, 1740});

    // A new screen size keeps the insets in pixels whatever the canvas scale.
    s.world.screen().setSize(540, 960);
    // The canvas factor is now 0.5, so 10 pixels are 20 canvas units. The fitter has to convert
    // again to keep 540 - 40 = 500 by 960 - 180 = 780 pixels.
    expectRect(pixels(area), {10, 60, 500, 780});
    s.world.screen().setSafeAreaInsets({});
    expectRect(pixels(area), {0, 0, 540, 960});
}

TEST_F(SafeAreaFitting, AnAxisThatDoesNotConformStretchesOverTheParent) {
    fitter->conformX = false;
    s.world.screen().setSafeAreaInsets({.left = 40, .right = 40, .top = 100, .bottom = 0});
    // The left and right insets of 40 are ignored, while the top one still takes 100 from the
    // height.
    expectRect(pixels(area), {0, 0, 1080, 1820});
}

TEST_F(SafeAreaFitting, ARebuildPutsBackWhatWasMovedAndADisabledFitterStaysPut) {
    s.world.screen().setSafeAreaInsets({.left = 0, .right = 0, .top = 100, .bottom = 50});
    auto& rt = *area.getComponent<RectTransform>();
    // A plain field write, which the fitter does not correct until the layout is rebuilt. The
    // rebuild starts at the canvas and reaches the fitter below it.
    rt.anchorMin = {0.3f, 0.3f};
    platform::LayoutRebuilder::forceRebuildLayoutImmediate(*canvas.getComponent<RectTransform>());
    expectRect(pixels(area), {0, 50, 1080, 1770});

    fitter->setEnabled(false);
    // The disabled fitter misses this change, so the old rectangle stays until it is switched on
    // again.
    s.world.screen().setSafeAreaInsets({});
    expectRect(pixels(area), {0, 50, 1080, 1770});
    fitter->setEnabled(true);  // fits when switched back on
    expectRect(pixels(area), {0, 0, 1080, 1920});
}

TEST_F(SafeAreaFitting, AFitterOnAnObjectWithoutARectangleAddsOne) {
    auto& bare = s.world.createObject("Bare", &canvas);
    // The object has no RectTransform yet; pixels() could not read a rectangle from it unless the
    // fitter had added one.
    bare.addComponent<platform::SafeArea>();
    s.world.screen().setSafeAreaInsets({.left = 0, .right = 0, .top = 0, .bottom = 90});
    expectRect(pixels(bare), {0, 90, 1080, 1830});
}

TEST(ScreenSettings, ValuesThatDescribeNoScreenAreRefusedAndChangeNothing) {
    platform::Screen screen;
    screen.setSafeAreaInsets({.left = 5, .right = 5, .top = 5, .bottom = 5});
    int changes = 0;
    struct Counter {
        int* count;
        void bump() { ++*count; }
    } counter{&changes};
    // Connected after the first insets were set, so that accepted change is not counted.
    screen.onChanged.add(&counter, &Counter::bump);

    EXPECT_THROW(screen.setSize(0, 1920), std::invalid_argument);
    // The left and right insets take 5 + 5 = 10 pixels, more than the 8 offered.
    EXPECT_THROW(screen.setSize(8, 1920), std::invalid_argument);  // the insets no longer fit
    EXPECT_THROW(screen.setSafeAreaInsets({.left = -1}), std::invalid_argument);
    // 1000 + 920 is exactly the height of 1920: insets that leave no area at all are refused too.
    EXPECT_THROW(screen.setSafeAreaInsets({.top = 1000, .bottom = 920}), std::invalid_argument);
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.height(), 1920);
    EXPECT_EQ(screen.safeAreaInsets(), (platform::SafeAreaInsets{5, 5, 5, 5}));
    // A refused call throws before listeners hear of anything.
    EXPECT_EQ(changes, 0);
}

}  // namespace
