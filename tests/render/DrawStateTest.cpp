/*
 * Checks when a DrawState reports that a frame would look different from the one it last took in.
 * Scene builds a small world, and the tests call advance to take its present look as the baseline,
 * change something and then ask differs. Asking leaves the baseline alone, so only advance moves
 * it on and only invalidate drops it here. The state also holds a camera brain, so the view can
 * keep changing during a blend while the scene itself stands still.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ParticleEffect.h"
#include "platform/Renderer.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiView.h"
#include "render/DrawState.h"

namespace {

using platform::Vec3;

// A small scene with something of every kind the renderer draws.
struct Scene {
    Scene() {
        world.setRethrowErrors(true);
        auto& cam = world.createObject("Camera").addComponent<platform::VirtualCamera>();
        cam.transform().setPosition({0, 5, -5});
        cam.transform().lookAt({0, 0, 0});
        camera = &cam;
        other = &world.createObject("Other camera").addComponent<platform::VirtualCamera>();
        // Keeps this camera in the background until a test raises its priority to 100.
        other->priority = 0;
        other->transform().setPosition({5, 5, -5});
        box = &world.createObject("Box").addComponent<platform::Renderer>();
        notice = &world.createObject("Notice").addComponent<platform::TextLabel>();
        notice->text = "+100";
        dust = &world.createObject("Dust").addComponent<platform::ParticleEffect>();
        dust->stop();  // it was created playing (playOnStart), before the test could say
        platform::SceneObject& canvas = world.createObject("Canvas");
        canvas.addComponent<platform::RectTransform>();
        canvas.addComponent<platform::Canvas>();
        platform::SceneObject& panel = world.createObject("View", &canvas);
        // The view and the label share one object under the canvas, so hiding the view shows in
        // how the label is drawn.
        view = &panel.addComponent<platform::UiView>();
        label = &panel.addComponent<platform::TextLabel>();
        label->text = "Tap to start";
        // Runs the first frame here, so that what start-up changes is over before a test takes its
        // baseline.
        world.runFrame(1.0f / 60.0f);
    }
    // The pointers below lead into this world, so they are good only as long as the scene is.
    platform::World world;
    platform::VirtualCamera* camera;
    platform::VirtualCamera* other;
    platform::Renderer* box;
    platform::TextLabel* notice;
    platform::ParticleEffect* dust;
    platform::UiView* view;
    platform::TextLabel* label;
};

constexpr render::Viewport kViewport{360, 640, 1.0f};
constexpr float kFrame = 1.0f / 60.0f;

TEST(DrawState, NothingIsDrawnYetSoTheFirstFrameDiffers) {
    Scene scene;
    render::DrawState state;
    EXPECT_TRUE(state.differs(scene.world, kViewport));
    state.advance(scene.world, kViewport);
    // Asking again with nothing changed must give no, or an idle scene would be drawn over and
    // over.
    EXPECT_FALSE(state.differs(scene.world, kViewport));
    state.invalidate();
    EXPECT_TRUE(state.differs(scene.world, kViewport));
}

TEST(DrawState, AFrameDiffersExactlyWhenSomethingItShowsChanged) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        bool differs;
        // The viewport asked about after the change. The baseline is taken with kViewport, so a
        // case with another one here tests a resize.
        render::Viewport viewport = kViewport;
    };
    const Case cases[] = {
        {"idle frames pass", [](Scene& s) { s.world.runFor(1.0f, kFrame); }, false},
        {"a shape moves",
         [](Scene& s) {
             // A hundredth of a unit is enough: a small move must not be lost in a tolerance.
             s.box->transform().setPosition({0, 0.01f, 0});
         },
         true},
        {"a shape turns",
         [](Scene& s) {
             s.box->transform().setLocalEulerAngles({0, 5, 0});
         },
         true},
        {"a colour changes", [](Scene& s) { s.box->material.color.g = 0.5f; }, true},
        {"a shape is switched off", [](Scene& s) { s.box->setEnabled(false); }, true},
        {"a storey mark changes", [](Scene& s) { s.box->mark = 3; }, true},
        {"a notice's text changes", [](Scene& s) { s.notice->text = "2x"; }, true},
        {"a UI text changes", [](Scene& s) { s.label->text = "Next level"; }, true},
        {"a view starts hiding",
         [](Scene& s) {
             // Hiding goes on with the world's frames, so one has to run before there is something
             // to see.
             s.view->hide();
             s.world.runFrame(kFrame);
         },
         true},
        {"a particle effect plays",
         [](Scene& s) {
             s.dust->play();
             s.world.runFrame(kFrame);
         },
         true},
        {"a stopped particle effect waits",
         [](Scene& s) {
             s.dust->stop();
             s.world.runFrame(kFrame);
         },
         false},
        {"another camera goes live", [](Scene& s) { s.other->priority = 100; }, true},
        {"the live camera shakes",
         [](Scene& s) {
             // The same camera stays live, so the changed pose alone has to make the difference,
             // with no blend to cause it.
             s.camera->transform().setPosition({0.1f, 5, -5});
         },
         true},
        {"the framebuffer is resized", [](Scene&) {}, true, {720, 1280, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene and state for each case, so that one change can't hide or cause another's
        // difference.
        Scene scene;
        render::DrawState state;
        state.advance(scene.world, kViewport);
        c.change(scene);
        EXPECT_EQ(state.differs(scene.world, c.viewport), c.differs);
    }
}

TEST(DrawState, APlayingEffectAndACameraBlendKeepFramesComingUntilTheyEnd) {
    Scene scene;
    render::DrawState state;
    state.advance(scene.world, kViewport);
    scene.dust->play();
    // Each pass runs a frame, asks, and only then advances, so the comparison is with the frame
    // just before and not with the one at the start.
    for (int i = 0; i < 10; ++i) {
        scene.world.runFrame(kFrame);
        ASSERT_TRUE(state.differs(scene.world, kViewport)) << "frame " << i;
        state.advance(scene.world, kViewport);
    }
    // The vanishing of the particles is itself a change. The advance below takes it in, and the
    // check after it sees a still scene.
    scene.dust->stop();
    scene.world.runFrame(kFrame);
    state.advance(scene.world, kViewport);
    EXPECT_FALSE(state.differs(scene.world, kViewport));

    scene.other->priority = 100;  // a blend of state.brain.blendSeconds begins
    int frames = 0;
    // The limit of 600 makes a blend that never ends fail on the count below instead of hanging
    // the test.
    while (state.differs(scene.world, kViewport) && frames < 600) {
        state.advance(scene.world, kViewport);
        scene.world.runFrame(kFrame);
        ++frames;
    }
    // A blend of 0.8 s, for example, takes 0.8 * 60 = 48 frames; the two of slack leave room for
    // the frames at its start and end.
    EXPECT_NEAR(frames, state.brain.blendSeconds / kFrame, 2.0) << "frames while the view moved";
}

}  // namespace
