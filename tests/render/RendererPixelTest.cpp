// The renderer drawing into an offscreen surface (EGL surfaceless, Mesa), checked by the
// pixels that must be there: a shape's colour where it stands, the backdrop where nothing
// is, a shadow darker than lit ground, a storey's mark, a panel. No golden images: the look
// may change, these facts may not.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "headless/EglContext.h"
#include "headless/OffscreenTarget.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiPanel.h"
#include "render/FontAtlas.h"
#include "render/SceneCollector.h"
#include "render/SceneRenderer.h"

namespace {

using platform::Color;
using platform::ShapeKind;
using platform::Vec3;

constexpr int kSize = 240;

struct Rgb {
    int r, g, b;
};

class RendererPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context = std::make_unique<headless::EglContext>();
        target = std::make_unique<headless::OffscreenTarget>(kSize, kSize);
        renderer = std::make_unique<render::SceneRenderer>(SKYSTACK_CONTENT_DIR);
        renderer->cameraBrain().blendSeconds = 0.0f;
    }
    static void TearDownTestSuite() {
        renderer.reset();
        target.reset();
        context.reset();
    }

    void SetUp() override {
        world.setRethrowErrors(true);
        world.screen().setSize(kSize, kSize);
        // Looking down at the origin from the front, as the game's cameras do.
        auto& camera = world.createObject("Camera").addComponent<platform::VirtualCamera>();
        camera.transform().setPosition({0, 6, -6});
        camera.transform().lookAt({0, 0, 0});
        camera.lens.fieldOfView = 40.0f;
        pose = render::poseOf(camera);
        renderer->invalidate();
        renderer->setMovingScale(1.0f);
    }

    platform::Renderer& shape(ShapeKind kind, Vec3 position, Vec3 size, Color color) {
        auto& r = world.createObject("Shape").addComponent<platform::Renderer>();
        r.shape = kind;
        r.transform().setPosition(position);
        r.size = size;
        r.material.color = color;
        return r;
    }
    void ground() { shape(ShapeKind::Box, {0, -0.25f, 0}, {12, 0.5f, 12}, {0.8f, 0.8f, 0.8f, 1}); }

    headless::Image draw() {
        target->bind();
        last = renderer->draw(world, {kSize, kSize, 1.0f});
        return target->read();
    }
    // A frame as a host's loop draws it: none when nothing changed.
    std::optional<headless::Image> drawIfChanged() {
        target->bind();
        if (!renderer->drawIfChanged(world, {kSize, kSize, 1.0f}, false)) return std::nullopt;
        return target->read();
    }
    void panel(Color color) {
        platform::SceneObject& canvas = world.createObject("Canvas");
        canvas.addComponent<platform::RectTransform>();
        canvas.addComponent<platform::Canvas>().scaleWithScreenSize = false;
        platform::SceneObject& panel = world.createObject("Panel", &canvas);
        panel.addComponent<platform::RectTransform>().sizeDelta = {100, 60};
        auto& look = panel.addComponent<platform::UiPanel>();
        look.color = color;
        look.cornerRadius = 20;
    }
    // Where a world point lands in the picture (x from the left, y from the top).
    std::pair<int, int> pixelOf(Vec3 p) const {
        const render::Mat4 vp = render::projectionMatrix(pose, 1.0f) * render::viewMatrix(pose);
        const Vec3 ndc = render::transformPoint(vp, p);
        return {static_cast<int>((ndc.x + 1) * 0.5f * kSize),
                static_cast<int>((1 - ndc.y) * 0.5f * kSize)};
    }
    static Rgb at(const headless::Image& image, std::pair<int, int> xy) {
        const std::uint8_t* p = image.at(xy.first, xy.second);
        return {p[0], p[1], p[2]};
    }
    static int brightness(Rgb c) { return c.r + c.g + c.b; }

    static inline std::unique_ptr<headless::EglContext> context;
    static inline std::unique_ptr<headless::OffscreenTarget> target;
    static inline std::unique_ptr<render::SceneRenderer> renderer;

    platform::World world;
    render::CameraPose pose;
    render::FrameStats last;
};

TEST_F(RendererPixelTest, EachShapeKindShowsItsColourWhereItStands) {
    struct Case {
        const char* name;
        ShapeKind kind;
        Color color;
        int channel;  // the channel that must lead
    };
    const Case cases[] = {
        {"box", ShapeKind::Box, {0.9f, 0.1f, 0.1f, 1}, 0},
        {"cylinder", ShapeKind::Cylinder, {0.1f, 0.8f, 0.1f, 1}, 1},
        {"sphere", ShapeKind::Sphere, {0.1f, 0.2f, 0.9f, 1}, 2},
        {"quad", ShapeKind::Quad, {0.9f, 0.1f, 0.1f, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.destroyImmediate(*world.findObject("Camera"));
        SetUp();
        auto& s = shape(c.kind, {0, 0.5f, 0}, {1.2f, 1.2f, 1.2f}, c.color);
        if (c.kind == ShapeKind::Quad)
            s.transform().lookAt(s.transform().position() - pose.position);
        const headless::Image image = draw();
        const Rgb centre = at(image, pixelOf({0, 0.5f, 0}));
        const int channels[3] = {centre.r, centre.g, centre.b};
        for (int k = 0; k < 3; ++k) {
            if (k == c.channel) continue;
            EXPECT_GT(channels[c.channel], channels[k] + 60) << "channel " << k;
        }
        // Far from the shape, the backdrop (a light sky) shows.
        const Rgb corner = at(image, {2, 2});
        EXPECT_GT(corner.b, 180);
        EXPECT_GE(corner.b, corner.r);
        for (const auto& o : world.roots()) {
            if (o->name() == "Shape") world.destroyImmediate(*o);
        }
    }
}

TEST_F(RendererPixelTest, ATowerCastsAShadowDarkerThanTheLitGround) {
    ground();
    shape(ShapeKind::Box, {0, 1.5f, 0}, {0.8f, 3.0f, 0.8f}, {0.9f, 0.9f, 0.2f, 1});
    const headless::Image image = draw();
    // The sun stands up, left and behind the camera: the shadow falls back and to the right.
    const render::Look look;
    const Vec3 sun = platform::normalized(look.sunDirection);
    const Vec3 shadowSpot =
        Vec3{0, 1.5f, 0} - sun * (1.5f / sun.y);  // where the middle's shadow lands
    const Rgb inShadow = at(image, pixelOf(shadowSpot));
    const Rgb lit = at(image, pixelOf({-2.5f, 0, -1.5f}));
    EXPECT_LT(brightness(inShadow) + 60, brightness(lit))
        << "shadow " << inShadow.r << "," << inShadow.g << "," << inShadow.b << " lit " << lit.r
        << "," << lit.g << "," << lit.b;
}

TEST_F(RendererPixelTest, AStoreyShowsItsMarkOnThePlaqueOfItsFace) {
    const Color blue{0.16f, 0.32f, 0.69f, 1};
    auto& storey = shape(ShapeKind::Box, {0, 0.376f, 0}, {0.8f, 0.752f, 0.8f}, blue);
    storey.detail = platform::RenderDetail::Storey;
    // The plaque stands in the middle of the front face, at 46 % of the storey's height.
    const Vec3 plaque{0, 0.46f * 0.752f, -0.4f};
    storey.mark = 3;  // a square: fills the plaque's middle
    const Rgb marked = at(draw(), pixelOf(plaque));
    storey.mark = 0;
    const Rgb plain = at(draw(), pixelOf(plaque));
    EXPECT_GT(brightness(plain), 500) << "the bare plaque is a light cream";
    EXPECT_LT(brightness(marked) + 250, brightness(plain)) << "the mark is dark on it";
    EXPECT_GE(marked.b, marked.r) << "and of the storey's own hue";
    storey.detail = platform::RenderDetail::Plain;
    const Rgb bare = at(draw(), pixelOf(plaque));
    EXPECT_LT(brightness(bare), 450) << "a plain box has no plaque";
}

TEST_F(RendererPixelTest, APanelOfTheCanvasCoversTheSceneInItsRectangle) {
    ground();
    panel({0.1f, 0.9f, 0.2f, 1});
    const headless::Image image = draw();
    const Rgb middle = at(image, {kSize / 2, kSize / 2});
    EXPECT_GT(middle.g, 200);
    EXPECT_LT(middle.r, 60);
    const Rgb outside = at(image, {kSize / 2, kSize / 2 + 40});
    EXPECT_LT(outside.g - outside.r, 50) << "the grey ground below the panel";
    const Rgb roundedCorner = at(image, {kSize / 2 - 49, kSize / 2 - 29});
    EXPECT_LT(roundedCorner.g - roundedCorner.r, 50) << "the corner is cut round";
}

TEST_F(RendererPixelTest, AMoveIsDrawnAtTheMovingScaleAndTheFrameAtRestSharpAgain) {
    ground();
    auto& tower = shape(ShapeKind::Box, {-2, 1, 0}, {0.8f, 2, 0.8f}, {0.9f, 0.1f, 0.1f, 1});
    panel({0.1f, 0.2f, 0.9f, 1});
    renderer->setMovingScale(0.5f);
    const auto sharpOfNow = [&] {
        render::SceneRenderer fresh(SKYSTACK_CONTENT_DIR);
        fresh.cameraBrain().blendSeconds = 0.0f;
        target->bind();
        fresh.draw(world, {kSize, kSize, 1.0f});
        return target->read();
    };

    ASSERT_TRUE(drawIfChanged());
    EXPECT_EQ(renderer->lastSceneScale(), 1.0f) << "a change after rest starts sharp";
    tower.transform().setPosition({2, 1, 0});
    const std::optional<headless::Image> moving = drawIfChanged();
    ASSERT_TRUE(moving);
    EXPECT_EQ(renderer->lastSceneScale(), 0.5f) << "the change goes on: a frame of a move";
    const headless::Image sharp = sharpOfNow();
    // The scene stretched over the frame stands where the sharp one does, upright.
    const Rgb towerNow = at(*moving, pixelOf({2, 1, 0}));
    EXPECT_GT(towerNow.r, 150);
    EXPECT_LT(towerNow.g, 80);
    EXPECT_GT(at(*moving, pixelOf({-2, 1, 0})).g, 120) << "the ground where the tower stood";
    // The panel is drawn at full size over it: its pixels are the sharp frame's.
    for (int y = kSize / 2 - 20; y <= kSize / 2 + 20; y += 4) {
        for (int x = kSize / 2 - 40; x <= kSize / 2 + 40; x += 4) {
            const Rgb a = at(*moving, {x, y});
            const Rgb b = at(sharp, {x, y});
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << ", " << y;
        }
    }
    EXPECT_FALSE(moving->rgba == sharp.rgba) << "the scene itself is softer";

    EXPECT_TRUE(renderer->needsFrame(world, {kSize, kSize, 1.0f}));
    const std::optional<headless::Image> atRest = drawIfChanged();
    ASSERT_TRUE(atRest) << "the picture stands still: drawn sharp again";
    EXPECT_EQ(renderer->lastSceneScale(), 1.0f);
    EXPECT_TRUE(atRest->rgba == sharp.rgba);
    EXPECT_FALSE(renderer->needsFrame(world, {kSize, kSize, 1.0f}));
    EXPECT_FALSE(drawIfChanged());

    // Another share draws into a corner of the same storage, and still stands where it should.
    renderer->setMovingScale(0.7f);
    tower.transform().setPosition({0, 1, -2});
    ASSERT_TRUE(drawIfChanged());
    tower.transform().setPosition({-2, 1, 0});
    const std::optional<headless::Image> again = drawIfChanged();
    ASSERT_TRUE(again);
    EXPECT_EQ(renderer->lastSceneScale(), 0.7f);
    const Rgb towerBack = at(*again, pixelOf({-2, 1, 0}));
    EXPECT_GT(towerBack.r, 150);
    EXPECT_LT(towerBack.g, 80);
    EXPECT_GT(at(*again, pixelOf({2, 1, 0})).g, 120) << "the ground where the tower stood";
}

TEST_F(RendererPixelTest, TheBusiestSceneIsAHandfulOfDraws) {
    ground();
    for (int i = 0; i < 60; ++i) {
        auto& s = shape(static_cast<ShapeKind>(i % 3),
                        {static_cast<float>(i % 8) - 4, 0.4f, static_cast<float>(i / 8) - 4},
                        {0.8f, 0.8f, 0.8f}, {0.5f, 0.5f, 0.9f, 1});
        s.detail = platform::RenderDetail::Storey;
    }
    draw();
    // The ground, 60 shapes, and a roof cap and a roof-top housing on each of the 20 boxes.
    EXPECT_EQ(last.instances, 101);
    // Backdrop 1, then the sun's view and the lit shapes 6 each: plain boxes, storeys with
    // their roofs (a program of their own), and cylinders and spheres in two cuts each (the
    // near rows show larger than the far ones); the outlines of hidden storeys 1; no
    // particles, no overlay.
    EXPECT_EQ(last.drawCalls, 14);
    EXPECT_FALSE(renderer->needsFrame(world, {kSize, kSize, 1.0f}));
}

TEST_F(RendererPixelTest, ATaperedShapeNarrowsTowardItsBottomOrItsTop) {
    struct Case {
        const char* name;
        float taper;
        bool fullAtTop, fullAtBottom;
    };
    const Case cases[] = {
        {"upright", 0.0f, true, true},
        {"to a point below (an island's underside)", 1.0f, true, false},
        {"to a point above (a rock)", -1.0f, false, true},
    };
    const Color red{0.9f, 0.1f, 0.1f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& box = shape(ShapeKind::Box, {0, 0.5f, 0}, {2.0f, 2.0f, 2.0f}, red);
        box.taper = c.taper;
        const headless::Image image = draw();
        // On the plane of the front face, a tenth of the way from its top and its bottom:
        // just inside where an upright box's edge would be, and in the middle.
        const auto isShape = [&](float x, float height) {
            const float localY = (height - 0.5f) / 2.0f;
            const float width = 1.0f - std::max(c.taper, 0.0f) * (0.5f - localY) -
                                std::max(-c.taper, 0.0f) * (0.5f + localY);
            const Rgb rgb = at(image, pixelOf({x, height, -width}));
            return rgb.r > rgb.b + 60;
        };
        EXPECT_EQ(isShape(0.85f, 1.3f), c.fullAtTop);
        EXPECT_EQ(isShape(0.85f, -0.3f), c.fullAtBottom);
        EXPECT_TRUE(isShape(0.0f, 0.5f)) << "the middle is there either way";
        world.destroyImmediate(box.object());
    }
}

TEST_F(RendererPixelTest, AShapeThatCastsNoShadowLeavesTheGroundLit) {
    ground();
    auto& tower = shape(ShapeKind::Box, {0, 1.5f, 0}, {0.8f, 3.0f, 0.8f}, {0.9f, 0.9f, 0.2f, 1});
    tower.castShadows = false;
    const render::Look look;
    const Vec3 sun = platform::normalized(look.sunDirection);
    const Vec3 shadowSpot = Vec3{0, 1.5f, 0} - sun * (1.5f / sun.y);
    const headless::Image image = draw();
    const Rgb where = at(image, pixelOf(shadowSpot));
    const Rgb lit = at(image, pixelOf({-2.5f, 0, -1.5f}));
    EXPECT_NEAR(brightness(where), brightness(lit), 30);
}

// A host that makes the renderer in steps only sends its setup, asks without waiting until the
// GPU is past it, and then draws what a renderer checked at once draws.
TEST_F(RendererPixelTest, ARendererWhoseSetupWasOnlySentDrawsOnceTheGpuIsPastIt) {
    ground();
    shape(ShapeKind::Box, {0, 1, 0}, {1, 2, 1}, {0.9f, 0.3f, 0.2f, 1});
    const headless::Image checked = draw();

    render::SceneRenderer sent(render::SceneRenderer::openFont(SKYSTACK_CONTENT_DIR),
                               render::SceneRenderer::Programs::Sent);
    sent.cameraBrain().blendSeconds = 0.0f;
    bool passed = false;
    for (int look = 0; look < 1000 && !passed; ++look) {
        passed = sent.gpuSetupPassed(true);
        if (!passed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(passed);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    sent.finishGpuSetup();
    target->bind();
    sent.draw(world, {kSize, kSize, 1.0f});
    EXPECT_TRUE(checked.rgba == target->read().rgba);
}

// The shadow map keeps the casters that stand still from one frame to the next: a frame
// drawn after others must be the one a renderer drawing it first draws, whether a caster
// moves, moves on, stops or another starts; while only some move, the others are not
// drawn into the map again.
TEST_F(RendererPixelTest, AFrameDrawnAfterOthersIsTheOneAFreshRendererDraws) {
    struct Step {
        const char* name;
        Vec3 tower;
        Vec3 drum;
        // Fewer draws than the fresh renderer's: the casters that stand still, not drawn
        // into the map again, are not all the casters of one mesh.
        bool fewerDraws;
    };
    const Step steps[] = {
        {"the tower moves", {0.6f, 1.5f, 0}, {1.5f, 0.5f, -1}, false},
        {"and moves on", {1.2f, 1.5f, 0.3f}, {1.5f, 0.5f, -1}, true},
        {"it stops", {1.2f, 1.5f, 0.3f}, {1.5f, 0.5f, -1}, false},
        {"the drum moves", {1.2f, 1.5f, 0.3f}, {-1.0f, 0.5f, -1.5f}, false},
        {"and moves on", {1.2f, 1.5f, 0.3f}, {-1.1f, 0.5f, -1.4f}, true},
        {"and the tower again", {-0.5f, 1.5f, 0.8f}, {-1.2f, 0.5f, -1.5f}, false},
        {"both move on", {-0.8f, 1.5f, 1.0f}, {-1.4f, 0.5f, -1.5f}, false},
    };
    ground();
    shape(ShapeKind::Box, {-2, 1, 1.5f}, {0.6f, 2, 0.6f}, {0.2f, 0.5f, 0.9f, 1});
    auto& tower = shape(ShapeKind::Box, {0, 1.5f, 0}, {0.8f, 3, 0.8f}, {0.9f, 0.9f, 0.2f, 1});
    auto& drum = shape(ShapeKind::Cylinder, {1.5f, 0.5f, -1}, {1, 1, 1}, {0.9f, 0.3f, 0.2f, 1});
    draw();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        tower.transform().setPosition(step.tower);
        drum.transform().setPosition(step.drum);
        const headless::Image image = draw();
        const int drawCalls = last.drawCalls;

        render::SceneRenderer fresh(SKYSTACK_CONTENT_DIR);
        fresh.cameraBrain().blendSeconds = 0.0f;
        target->bind();
        const int freshDrawCalls = fresh.draw(world, {kSize, kSize, 1.0f}).drawCalls;
        EXPECT_TRUE(image.rgba == target->read().rgba);
        if (step.fewerDraws)
            EXPECT_LT(drawCalls, freshDrawCalls);
        else
            EXPECT_GE(drawCalls, freshDrawCalls);
    }
}

TEST_F(RendererPixelTest, AWorldNoticeIsOutlinedSoThatItReadsOnItsOwnColour) {
    // A notice as light as the sky behind it: only its dark outline sets it apart.
    auto& notice = world.createObject("Notice").addComponent<platform::TextLabel>();
    notice.text = "+100";
    notice.fontSize = 0.8f / render::kWorldUnitsPerFontUnit;
    notice.color = {0.86f, 0.93f, 0.96f, 1};
    notice.transform().setPosition({0, 0, 0});
    const headless::Image image = draw();
    const auto [cx, cy] = pixelOf({0, 0, 0});
    int darkest = 255 * 3;
    for (int y = cy - 20; y <= cy + 20; ++y)
        for (int x = cx - 60; x <= cx + 60; ++x)
            darkest = std::min(darkest, brightness(at(image, {x, y})));
    EXPECT_LT(darkest, 350) << "an outline darker than the sky";
}

TEST_F(RendererPixelTest, TextsWhoseGlyphsComeLaterAreDrawnAsAFreshRendererDrawsThem) {
    // The font bakes each glyph when a text first needs it: a later text's new glyphs reach
    // the atlas's texture before they are drawn.
    auto& notice = world.createObject("Notice").addComponent<platform::TextLabel>();
    notice.fontSize = 0.6f / render::kWorldUnitsPerFontUnit;
    notice.color = {0.9f, 0.2f, 0.2f, 1};
    for (const char* text : {"+1", "Z\xC3\xA9phyr 7", "Qu'x? \u2605\u2192"}) {
        SCOPED_TRACE(text);
        notice.text = text;
        const headless::Image image = draw();
        const auto [cx, cy] = pixelOf({0, 0, 0});
        int red = 0;
        for (int y = cy - 30; y <= cy + 30; ++y)
            for (int x = cx - 90; x <= cx + 90; ++x)
                if (const Rgb c = at(image, {x, y}); c.r > c.g + 80) ++red;
        EXPECT_GT(red, 40) << "the text's ink shows";
        render::SceneRenderer fresh(SKYSTACK_CONTENT_DIR);
        fresh.cameraBrain().blendSeconds = 0.0f;
        target->bind();
        fresh.draw(world, {kSize, kSize, 1.0f});
        EXPECT_TRUE(image.rgba == target->read().rgba);
    }
}

}  // namespace
