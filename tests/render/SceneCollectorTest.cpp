/*
 * Builds a small world for each test, flattens it with render::collectScene and checks the
 * resulting snapshot as plain data, without drawing anything. The fixture fixes the scale: a 1080
 * x 1920 screen collected for a 540 x 960 framebuffer, so canvas lengths come out halved. Tests
 * place objects through the fixture, run frames where time or touch matters, then read the overlay
 * list, whose order is the drawing order, or the list of world shapes. In overlay coordinates y
 * grows upward, so whatever sinks or falls gets a smaller y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/ParticleEffect.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiView.h"
#include "render/SceneCollector.h"

namespace {

using platform::Rect;
using platform::SceneObject;
using platform::Vec3;
using render::PanelItem;
using render::TextItem;

// googletest makes a new fixture for each test, so a test starts with an empty world holding just
// the canvas.
class SceneCollectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setRethrowErrors(true);
        world.screen().setSize(1080, 1920);
        canvas = &world.createObject("Canvas");
        canvas->addComponent<platform::RectTransform>();
        auto& c = canvas->addComponent<platform::Canvas>();
        // The reference resolution equals the screen size, so one canvas unit is one screen pixel
        // and half a framebuffer pixel. The expected numbers in the overlay tests rest on this.
        c.referenceResolution = {1080, 1920};
    }

    // The Vec3 packs three numbers: x and y are the offset from the parent's middle, z is the
    // width, and the height is half of it. {0, 0, 400} gives a centred rectangle of 400 x 200.
    SceneObject& uiObject(const char* name, SceneObject& parent, Vec3 rect /* x y size */) {
        SceneObject& o = world.createObject(name, &parent);
        auto& rt = o.addComponent<platform::RectTransform>();
        rt.anchoredPosition = {rect.x, rect.y};
        rt.sizeDelta = {rect.z, rect.z / 2};
        return o;
    }

    // Without a camera only the canvases are collected; tests of world shapes or world text must
    // pass a pose.
    render::SceneSnapshot collect(std::optional<render::CameraPose> camera = std::nullopt) {
        return render::collectScene(world, {540, 960, 1.0f}, camera);
    }

    platform::World world;
    // Owned by the world; this is only a handle for parenting.
    SceneObject* canvas = nullptr;
};

TEST_F(SceneCollectorTest, APanelComesBeforeItsTextAndBothAreMappedToTheFramebuffer) {
    SceneObject& button = uiObject("Button", *canvas, {0, 0, 400});
    auto& panel = button.addComponent<platform::UiPanel>();
    panel.color = {1, 0, 0, 1};
    panel.cornerRadius = 40;
    button.addComponent<platform::TextLabel>().text = "Go";

    const render::SceneSnapshot scene = collect();
    ASSERT_EQ(scene.overlay.size(), 2u);
    // The middle of the framebuffer is (270, 480), so the halved 200 x 100 face begins at 270 -
    // 100 = 170 and 480 - 50 = 430.
    const auto& face = std::get<PanelItem>(scene.overlay[0]);
    // 400 x 200 canvas units in the middle of a 1080 x 1920 screen, drawn at half size.
    EXPECT_EQ(face.rect, (Rect{170, 430, 200, 100}));
    EXPECT_FLOAT_EQ(face.cornerRadius, 20.0f);
    const auto& text = std::get<TextItem>(scene.overlay[1]);
    EXPECT_EQ(text.text, "Go");
    EXPECT_EQ(text.anchor, (platform::Vec2{270, 480}));
    EXPECT_FLOAT_EQ(text.pixelSize, 18.0f) << "36 canvas units at half size";
    EXPECT_FALSE(text.shadow) << "text on a panel needs no shadow";
}

TEST_F(SceneCollectorTest, AHiddenViewHidesItsTreeAndAFadingOneScalesTheAlpha) {
    SceneObject& viewObject = uiObject("View", *canvas, {0, 0, 400});
    auto& view = viewObject.addComponent<platform::UiView>();
    view.showAnimation.duration = 1.0f;
    uiObject("Label", viewObject, {0, 0, 100}).addComponent<platform::TextLabel>().text = "Hi";
    // No frame runs between this and the next collect, so the hiding has to be complete at once.
    view.hide(true);
    EXPECT_TRUE(collect().overlay.empty());

    view.show();
    // Half of the one-second show animation. The alpha is only bounded between 0 and 1, which
    // leaves the easing curve free.
    world.runFrame(0.5f);
    const render::SceneSnapshot scene = collect();
    ASSERT_EQ(scene.overlay.size(), 1u);
    const float alpha = std::get<TextItem>(scene.overlay[0]).color.a;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    // This label has no panel under it, the opposite case to the button text that goes without a
    // shadow.
    EXPECT_TRUE(std::get<TextItem>(scene.overlay[0]).shadow);
}

TEST_F(SceneCollectorTest, AHeldButtonSinksItsFaceAndTextOntoTheLipButNotTheLip) {
    SceneObject& button = uiObject("Button", *canvas, {0, 0, 400});
    auto& panel = button.addComponent<platform::UiPanel>();
    panel.shadowColor = {0, 0, 0, 1};
    // 20 canvas units down is 10 framebuffer pixels, just the distance the face must travel to
    // land on the lip.
    panel.shadowOffset = {0, -20};
    button.addComponent<platform::UiButton>();
    uiObject("Label", button, {0, 0, 100}).addComponent<platform::TextLabel>().text = "Go";
    world.runFrame(1.0f / 60.0f);

    const render::SceneSnapshot up = collect();
    // Touches are given in screen pixels, not framebuffer pixels: (540, 960) is the screen's
    // middle, where the button stands. The queued touch takes effect in the next runFrame.
    world.touch().queueFingerDown(0, {540, 960});
    world.runFrame(1.0f / 60.0f);
    const render::SceneSnapshot down = collect();
    ASSERT_EQ(up.overlay.size(), 3u);
    ASSERT_EQ(down.overlay.size(), 3u);
    // Gives one comparable height for either kind of item: a panel's rectangle y or a text's
    // anchor y.
    const auto y = [](const render::OverlayItem& item) {
        if (const auto* p = std::get_if<PanelItem>(&item)) return p->rect.y;
        return std::get<TextItem>(item).anchor.y;
    };
    EXPECT_FLOAT_EQ(y(down.overlay[0]), y(up.overlay[0])) << "the lip stays";
    EXPECT_FLOAT_EQ(y(down.overlay[1]), y(up.overlay[1]) - 10.0f) << "the face sinks";
    EXPECT_FLOAT_EQ(y(down.overlay[2]), y(up.overlay[2]) - 10.0f) << "and the label with it";

    world.touch().queueFingerUp(0, {540, 960});
    world.runFrame(1.0f / 60.0f);
    // Comparing whole snapshots shows that one frame after the release nothing of the press
    // remains.
    EXPECT_EQ(collect(), up);
}

TEST_F(SceneCollectorTest, ShapesScaledToNothingOrTransparentAreLeftOutAndTheRestPlaced) {
    auto& box = world.createObject("Box").addComponent<platform::Renderer>();
    box.transform().setPosition({1, 2, 3});
    box.transform().setLocalScale({2, 2, 2});
    box.center = {0, 0.5f, 0};
    box.size = {1, 1, 3};
    // A zero on one axis is enough to drop the shape.
    world.createObject("Flat").addComponent<platform::Renderer>().transform().setLocalScale(
        {1, 0, 1});
    world.createObject("Clear").addComponent<platform::Renderer>().material.color.a = 0.0f;

    const render::SceneSnapshot scene = collect(render::CameraPose{});
    ASSERT_EQ(scene.shapes.size(), 1u);
    // The centre offset is scaled with the object: 2 + 0.5 * 2 = 3 in y. The size is scaled too,
    // so the depth of 3 becomes 6.
    EXPECT_EQ(scene.shapes[0].position, (Vec3{1, 3, 3}));
    EXPECT_EQ(scene.shapes[0].scale, (Vec3{2, 2, 6}));
    EXPECT_TRUE(collect().shapes.empty()) << "no camera: no scene, only the canvases";
}

TEST_F(SceneCollectorTest, WorldTextStandsWhereItsObjectProjectsAndGrowsWhenNearer) {
    auto& label = world.createObject("Notice").addComponent<platform::TextLabel>();
    label.text = "+100";
    label.fontSize = 1.0f / render::kWorldUnitsPerFontUnit;  // one world unit tall
    render::CameraPose camera;
    camera.position = {0, 0, -10};
    camera.lens.fieldOfView = 90.0f;  // at distance 10, the half height is 10 units

    // Copied, not bound by reference, because the snapshot is a temporary that dies with this
    // statement.
    const auto far = std::get<TextItem>(collect(camera).overlay.at(0));
    EXPECT_NEAR(far.anchor.x, 270.0f, 1e-3f);
    EXPECT_NEAR(far.anchor.y, 480.0f, 1e-3f);
    EXPECT_NEAR(far.pixelSize, 48.0f, 1e-3f) << "1 of 20 units over 960 pixels";
    camera.position = {0, 0, -5};
    // Half the distance halves the visible height to 10 units, so the same text takes 960 / 10 =
    // 96 pixels.
    EXPECT_NEAR(std::get<TextItem>(collect(camera).overlay.at(0)).pixelSize, 96.0f, 1e-3f);
    camera.position = {0, 0, 5};
    EXPECT_TRUE(collect(camera).overlay.empty()) << "behind the camera";
}

// Tapers are clamped to -1 ... 1. Not-a-number becomes 0, and so does the taper of a sphere or
// quad.
TEST_F(SceneCollectorTest, ATaperIsKeptWithinItsRangeAndOnlyBoxesAndCylindersTaper) {
    struct Case {
        const char* name;
        platform::ShapeKind shape;
        float taper;
        float drawn;
    };
    const Case cases[] = {
        {"an island's underside", platform::ShapeKind::Box, 0.6f, 0.6f},
        {"a rock narrowing upward", platform::ShapeKind::Cylinder, -0.3f, -0.3f},
        {"past a point", platform::ShapeKind::Box, 2.5f, 1.0f},
        {"past a point upward", platform::ShapeKind::Cylinder, -4.0f, -1.0f},
        {"not a number", platform::ShapeKind::Box, std::nanf(""), 0.0f},
        {"a sphere", platform::ShapeKind::Sphere, 0.5f, 0.0f},
        {"a quad", platform::ShapeKind::Quad, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = world.createObject("Shape");
        auto& r = o.addComponent<platform::Renderer>();
        r.shape = c.shape;
        r.taper = c.taper;
        r.castShadows = false;
        const render::SceneSnapshot scene = collect(render::CameraPose{});
        ASSERT_EQ(scene.shapes.size(), 1u);
        EXPECT_EQ(scene.shapes[0].taper, c.drawn);
        EXPECT_FALSE(scene.shapes[0].castsShadow);
        // Each case expects exactly one shape, so the last one must be gone before the next is
        // made.
        world.destroyImmediate(o);
    }
}

TEST_F(SceneCollectorTest, ConfettiOnACanvasRainsInItsViewAndFadesWithIt) {
    SceneObject& viewObject = uiObject("View", *canvas, {0, 0, 800});
    auto& view = viewObject.addComponent<platform::UiView>();
    view.showAnimation.duration = 1.0f;
    SceneObject& confetti = uiObject("Confetti", viewObject, {0, 600, 800});
    auto& effect = confetti.addComponent<platform::ParticleEffect>();
    effect.style = platform::ParticleStyle::Confetti;
    effect.rate = 50.0f;
    effect.lifetime = 2.0f;
    // The burst emits for half a second and a flake lives two, so the runs below see it at 0.5 s
    // and 1 s with flakes in the air, and at 4 s when the last have died.
    effect.duration = 0.5f;
    effect.size = 20.0f;
    view.hide(true);
    view.show();
    world.runFrame(0.5f);
    // Flakes reach the overlay as panels. Nothing else on this canvas draws one, so filtering by
    // type finds just the flakes.
    const auto flakes = [&] {
        std::vector<PanelItem> out;
        // Naming the member directly in the range keeps the whole temporary snapshot alive for the
        // loop.
        for (const render::OverlayItem& item : collect().overlay) {
            if (const auto* p = std::get_if<PanelItem>(&item)) out.push_back(*p);
        }
        return out;
    };
    const std::vector<PanelItem> halfShown = flakes();
    ASSERT_FALSE(halfShown.empty());
    EXPECT_LE(halfShown.size(), 26u) << "a half-second burst at 50 a second";
    // 800 canvas units wide in the middle of the screen: 70 ... 470 of 540 at half size,
    // give or take their sway.
    for (const PanelItem& flake : halfShown) {
        EXPECT_GT(flake.rect.x, 70.0f - 30.0f);
        EXPECT_LT(flake.rect.x + flake.rect.width, 470.0f + 30.0f);
        EXPECT_LT(flake.color.a, 1.0f) << "the view is still fading in";
    }
    world.runFrame(0.5f);
    const std::vector<PanelItem> shown = flakes();
    EXPECT_GT(shown.front().rect.y, 0.0f);
    // The first flake is about a second old here, within its lifetime, so both lists begin with
    // the same flake.
    EXPECT_LT(shown.front().rect.y, halfShown.front().rect.y) << "the first flake falls";
    world.runFor(3.0f);
    EXPECT_TRUE(flakes().empty()) << "the burst is over";
    EXPECT_TRUE(collect(render::CameraPose{}).sprites.empty()) << "not drawn in the world too";
}

// In plain tree order the pill and its text would precede the flakes. The test therefore looks at
// what stands before the first text: many panels, the last of them the pill's.
TEST_F(SceneCollectorTest, ConfettiFallsBehindEveryPanelAndTextOfItsCanvas) {
    // A pill drawn before the view in tree order, and the view's own confetti.
    SceneObject& pill = uiObject("Pill", *canvas, {0, 600, 400});
    pill.addComponent<platform::UiPanel>();
    pill.addComponent<platform::TextLabel>().text = "100";
    SceneObject& viewObject = uiObject("View", *canvas, {0, 0, 800});
    auto& effect =
        uiObject("Confetti", viewObject, {0, 600, 800}).addComponent<platform::ParticleEffect>();
    effect.style = platform::ParticleStyle::Confetti;
    effect.rate = 50.0f;
    world.runFrame(0.5f);
    const render::SceneSnapshot frame = collect();
    ASSERT_GT(frame.overlay.size(), 3u);
    const auto text = std::find_if(frame.overlay.begin(), frame.overlay.end(), [](const auto& i) {
        return std::holds_alternative<render::TextItem>(i);
    });
    ASSERT_NE(text, frame.overlay.end());
    // Flakes, then the pill's shadow and face, then its text.
    const auto firstPanels = static_cast<std::size_t>(text - frame.overlay.begin());
    EXPECT_GT(firstPanels, 3u) << "the flakes come first";
    const auto* lastBeforeText = std::get_if<PanelItem>(&*(text - 1));
    ASSERT_NE(lastBeforeText, nullptr);
    // The pill keeps the default panel colour, which tells its face from a flake.
    EXPECT_EQ(lastBeforeText->color, platform::UiPanel{}.color) << "the pill's face";
}

}  // namespace
