#pragma once

// The renderer every host shares (desktop window, headless pictures, browser): it draws the
// live platform::World with OpenGL ES 3.0 / WebGL2 into whatever framebuffer the host has
// bound. The host makes the context current, owns the window and the loop, and asks
// needsFrame() before drawing, so an idle screen costs no frames.
//
// A frame is a handful of draws whatever the board's size: the backdrop, the shapes' depth
// from the sun (one instanced draw per shape kind), the lit shapes (one per kind), the
// particles (one) and the overlay of labels and UI canvases (one). GPU resources are made
// once, in the constructor.
//
//   render::SceneRenderer renderer(contentFolder);         // a GL context is current
//   while (running) {
//       world.runFrame(dt);
//       if (renderer.needsFrame(world, viewport)) { renderer.draw(world, viewport); swap(); }
//   }

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/Rect.h"
#include "render/DrawState.h"
#include "render/Look.h"
#include "render/Viewport.h"

namespace render {

class FontAtlas;
namespace gl {
class ShapePass;
class ParticlePass;
class OverlayPass;
class BackdropPass;
class ScaledScene;
class Program;
class Fence;
}  // namespace gl

struct StartupCost {
    double fontOpenMilliseconds = 0.0;  // the glyph atlas laid out from the font file
    double gpuSetupMilliseconds = 0.0;  // shaders compiled and linked, meshes and textures made
};

// The renderer's glyph atlas, opened from the font file apart from the GPU's work (a host
// that makes the renderer in steps opens it in a step of its own). Its glyphs are baked as
// the texts drawn first need them.
struct OpenedFont {
    std::unique_ptr<FontAtlas> atlas;
    double milliseconds = 0.0;
};

class SceneRenderer {
public:
    // Reads the font from `contentFolder`/fonts and makes every GPU resource. Needs a current
    // OpenGL ES 3 context; throws render::FontError or render::gl::GlError on failure.
    explicit SceneRenderer(const std::filesystem::path& contentFolder, const Look& look = {});
    // The same with the font already opened (openFont). Throws render::gl::GlError.
    explicit SceneRenderer(OpenedFont font, const Look& look = {});
    // Only sends the shaders' compile and link to the driver, for a host that makes the
    // renderer in steps: finishGpuSetup() then checks them (and the first frame would).
    enum class Programs { Checked, Sent };
    SceneRenderer(OpenedFont font, Programs programs, const Look& look = {});
    // Throws render::FontError.
    static OpenedFont openFont(const std::filesystem::path& contentFolder);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Checks the programs and framebuffers the constructor sent (nothing when it checked
    // them): throws render::gl::GlError for one that does not compile, link or complete.
    void finishGpuSetup();
    // Checks one more of them (a program, or last the framebuffers), for a host that checks
    // in steps, each a round trip to a browser's GPU process; answers whether any remain.
    bool checkGpuSetupStep();
    bool gpuSetupChecked() const { return gpuSetupDone_; }
    // Whether finishGpuSetup() would find the driver done with what the constructor sent,
    // asked without waiting for it: the GPU has got past the setup's fence and, where the
    // driver compiles on threads of its own (`parallelCompile`: KHR_parallel_shader_compile
    // enabled), has finished every program.
    bool gpuSetupPassed(bool parallelCompile);

    // Whether a frame drawn now would differ from the last one drawn.
    bool needsFrame(const platform::World& world, Viewport viewport) const;
    // Draws the frame into the bound framebuffer, over all of `viewport`.
    FrameStats draw(const platform::World& world, Viewport viewport);
    // A frame as a host's loop runs it: drawn only when it would differ from the last one
    // drawn (or with `force`), the scene read once for the test and the picture alike;
    // otherwise it follows the world as follow() does and answers nothing.
    std::optional<FrameStats> drawIfChanged(const platform::World& world, Viewport viewport,
                                            bool force);
    // While changed frames follow one another (a move), the scene is drawn at `scale` of the
    // framebuffer's pixels in each axis and stretched over it (SceneScale.h chooses it); the
    // first frame of a change and the frame after the last one, which shows the same, are
    // drawn at full size. Panels and text are always drawn at full size. 1 by default.
    void setMovingScale(float scale);
    // The share of the pixels the last frame's scene was drawn at.
    float lastSceneScale() const { return lastScale_; }
    // Follows camera changes between drawn frames (see DrawState::follow).
    void follow(const platform::World& world) { state_.follow(world); }
    // Takes over what a host followed the world with before the renderer was made (a picture
    // plays while its GPU starts), as if this renderer had followed it.
    void takeOver(DrawState followed) { state_ = std::move(followed); }
    // The next needsFrame() answers true (the host's framebuffer lost its contents), and
    // the next frame is drawn as the first of a change.
    void invalidate() {
        state_.invalidate();
        followsChange_ = false;
    }

    CameraBrain& cameraBrain() { return state_.brain; }
    // What the last frame drawn showed, if one was drawn.
    const SceneSnapshot* lastFrame() const { return state_.lastDrawn(); }
    // Where the last frame drew `label`'s line, and the box around the shapes of each group
    // as its camera saw them (OnScreen.h), in framebuffer pixels; none before a frame.
    std::optional<platform::Rect> drawnTextBox(const platform::TextLabel& label) const;
    std::vector<std::optional<platform::Rect>> drawnShapesBoxes(
        const platform::World& world,
        const std::vector<std::vector<const platform::SceneObject*>>& groups) const;
    const StartupCost& startupCost() const { return startup_; }

    // The font file the renderer reads, inside the content folder.
    static std::filesystem::path fontPath(const std::filesystem::path& contentFolder);

private:
    std::vector<gl::Program*> programs() const;
    FrameStats drawScene(const SceneSnapshot& scene, Viewport viewport, float scale);

    Look look_;
    DrawState state_;
    StartupCost startup_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<gl::BackdropPass> backdrop_;
    std::unique_ptr<gl::ShapePass> shapes_;
    std::unique_ptr<gl::ParticlePass> particles_;
    std::unique_ptr<gl::OverlayPass> overlay_;
    std::unique_ptr<gl::ScaledScene> scaled_;
    std::unique_ptr<gl::Fence> setupSent_;  // after the sent setup, until it is checked
    std::size_t setupChecked_ = 0;          // the programs checked so far
    bool gpuSetupDone_ = false;
    float movingScale_ = 1.0f;
    float lastScale_ = 1.0f;
    bool followsChange_ = false;  // the last frame drawn showed a change
};

}  // namespace render
