/*
 * Owns the GPU passes and runs them in order for each frame, deciding beforehand whether a frame
 * is needed and at what resolution. Setup either completes in the constructor or is only sent
 * there and then checked program by program; drawing finishes whatever checks remain. The draw
 * state supplies a scene snapshot when the world has changed, and a small record of the last
 * frame's scale and whether it followed a change picks between a reduced and a full-size scene.
 */
#include "render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "render/FontAtlas.h"
#include "render/OnScreen.h"
#include "render/gl/BackdropPass.h"
#include "render/gl/Fence.h"
#include "render/gl/OverlayPass.h"
#include "render/gl/ParticlePass.h"
#include "render/gl/ScaledScene.h"
#include "render/gl/ShapePass.h"

namespace render {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

std::filesystem::path SceneRenderer::fontPath(const std::filesystem::path& contentFolder) {
    return contentFolder / "fonts" / "DejaVuSans-Bold-Game.ttf";
}

OpenedFont SceneRenderer::openFont(const std::filesystem::path& contentFolder) {
    const auto start = Clock::now();
    auto atlas = std::make_unique<FontAtlas>(FontAtlas::openFile(fontPath(contentFolder)));
    return {std::move(atlas), millisecondsSince(start)};
}

SceneRenderer::SceneRenderer(const std::filesystem::path& contentFolder, const Look& look)
    : SceneRenderer(openFont(contentFolder), look) {}

SceneRenderer::SceneRenderer(OpenedFont font, const Look& look)
    : SceneRenderer(std::move(font), Programs::Checked, look) {}

SceneRenderer::SceneRenderer(OpenedFont font, Programs programs, const Look& look)
    : look_(look), font_(std::move(font.atlas)) {
    startup_.fontOpenMilliseconds = font.milliseconds;
    const auto start = Clock::now();
    backdrop_ = std::make_unique<gl::BackdropPass>(look_);
    shapes_ = std::make_unique<gl::ShapePass>(look_);
    particles_ = std::make_unique<gl::ParticlePass>();
    overlay_ = std::make_unique<gl::OverlayPass>(*font_);
    scaled_ = std::make_unique<gl::ScaledScene>();
    if (programs == Programs::Checked) {
        finishGpuSetup();
        glFinish();  // count the driver's compile and upload work here, not in the first frame
    } else {
        // The fence goes in after all the setup commands, so its passing means the GPU has got
        // through them.
        setupSent_ = std::make_unique<gl::Fence>();
    }
    // Assigned, not added: in the checked case this span already contains the time that the check
    // steps added up.
    startup_.gpuSetupMilliseconds = millisecondsSince(start);
}

// The order must stay the same between calls, because setupChecked_ is an index into this freshly
// built list.
std::vector<gl::Program*> SceneRenderer::programs() const {
    std::vector<gl::Program*> all = backdrop_->programs();
    for (const auto& more :
         {shapes_->programs(), particles_->programs(), overlay_->programs(), scaled_->programs()})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

void SceneRenderer::finishGpuSetup() {
    while (checkGpuSetupStep()) {
    }
}

// With seven programs, seven calls check one each and answer true; the eighth checks the shape
// pass's framebuffers, drops the fence and answers false.
bool SceneRenderer::checkGpuSetupStep() {
    if (gpuSetupDone_) return false;
    const auto start = Clock::now();
    const std::vector<gl::Program*> all = programs();
    if (setupChecked_ < all.size()) {
        all[setupChecked_++]->check();
    } else {
        shapes_->checkTargets();
        gpuSetupDone_ = true;
        setupSent_.reset();
    }
    startup_.gpuSetupMilliseconds += millisecondsSince(start);
    return !gpuSetupDone_;
}

// The fence is asked first, as the cheaper question. Without parallel compile support the programs
// can't be asked without waiting, so the fence alone decides.
bool SceneRenderer::gpuSetupPassed(bool parallelCompile) {
    if (gpuSetupDone_ || !setupSent_) return true;
    if (!setupSent_->passed()) return false;
    if (!parallelCompile) return true;
    const std::vector<gl::Program*> all = programs();
    return std::all_of(all.begin(), all.end(), [](const gl::Program* p) { return p->finished(); });
}

// Defined here, where the pass types are complete; the header only forward-declares them, and
// unique_ptr needs the full type to delete it.
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::needsFrame(const platform::World& world, Viewport viewport) const {
    // A scaled frame is followed by a sharp one, and a change by a look at whether the
    // changes went on, so that the next change starts sharp.
    if (movingScale_ < 1.0f && (lastScale_ < 1.0f || followsChange_)) return true;
    return state_.differs(world, viewport);
}

void SceneRenderer::setMovingScale(float scale) {
    movingScale_ = std::clamp(scale, 0.1f, 1.0f);
}

FrameStats SceneRenderer::draw(const platform::World& world, Viewport viewport) {
    // Dereferenced without a test, so it relies on `force` making the draw state hand back a
    // scene.
    return *drawIfChanged(world, viewport, true);
}

std::optional<FrameStats> SceneRenderer::drawIfChanged(const platform::World& world,
                                                       Viewport viewport, bool force) {
    const auto start = Clock::now();
    finishGpuSetup();
    const SceneSnapshot* scene = state_.advanceIfChanged(world, viewport, force);
    float scale = 1.0f;
    if (scene) {
        // With a moving scale of 0.5, three changed frames are drawn at 1, 0.5 and 0.5. The first
        // unchanged call redraws the last scene at 1, and the next one draws nothing.
        if (followsChange_) scale = movingScale_;
        followsChange_ = true;
    } else {
        followsChange_ = false;
        // The picture stands still: drawn at full size again if it was not.
        if (lastScale_ >= 1.0f || !state_.lastDrawn()) return std::nullopt;
        scene = state_.lastDrawn();
    }
    FrameStats stats = drawScene(*scene, viewport, scale);
    lastScale_ = scale;
    stats.cpuMilliseconds = millisecondsSince(start);
    return stats;
}

FrameStats SceneRenderer::drawScene(const SceneSnapshot& scene, Viewport viewport, float scale) {
    FrameStats stats;
    // Leaves before any GL call, with empty stats.
    if (viewport.width <= 0 || viewport.height <= 0) return stats;

    GLint host = 0;
    // The host's framebuffer need not be number 0, so the binding is read now, while it is still
    // in place, to stretch into later.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &host);
    GLint target = host;
    int pixelsTall = viewport.height;
    const bool scaled = scale < 1.0f && scene.camera;
    if (scaled) {
        const auto share = [scale](int pixels) {
            // A tiny side could round to zero, which is no valid size: 4 pixels at 0.1 give 0,
            // raised to 1.
            return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
        };
        pixelsTall = share(viewport.height);
        scaled_->begin(viewport.width, viewport.height, share(viewport.width), pixelsTall);
        // Read again because begin() has put the reduced framebuffer in place, and the shape pass
        // needs the one it must draw into.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    } else {
        scaled_->checkStorage();
        glViewport(0, 0, viewport.width, viewport.height);
    }
    // glClear respects the depth mask, so a mask left off would keep the old depth values.
    glDepthMask(GL_TRUE);
    glClearColor(look_.backdropBottom.x, look_.backdropBottom.y, look_.backdropBottom.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::optional<std::pair<Mat4, Mat4>> eye;  // view and projection
    if (scene.camera) {
        // Taken from the full viewport, not the rounded reduced size, so that the stretched
        // picture keeps its proportions.
        const float aspect =
            static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
        eye.emplace(viewMatrix(*scene.camera), projectionMatrix(*scene.camera, aspect));
        shapes_->draw(scene, eye->first, eye->second, static_cast<GLuint>(target), pixelsTall,
                      stats);
    }
    // Behind the shapes, drawn after them: only the pixels they left are shaded.
    backdrop_->draw(stats);
    if (eye) particles_->draw(scene, eye->first, eye->second, stats);
    if (scaled)
        scaled_->stretchInto(static_cast<GLuint>(host), viewport.width, viewport.height, stats);
    // Drawn after the stretch, straight into the host's framebuffer, which keeps text and panels
    // sharp at any scene scale.
    overlay_->draw(scene, stats);
    return stats;
}

std::optional<platform::Rect> SceneRenderer::drawnTextBox(const platform::TextLabel& label) const {
    const SceneSnapshot* frame = lastFrame();
    if (!frame) return std::nullopt;
    // The qualifier is needed: inside the class the plain name finds this method, not the free
    // function.
    return render::drawnTextBox(*font_, *frame, label);
}

std::vector<std::optional<platform::Rect>> SceneRenderer::drawnShapesBoxes(
    const platform::World& world,
    const std::vector<std::vector<const platform::SceneObject*>>& groups) const {
    const SceneSnapshot* frame = lastFrame();
    // The answer keeps one empty entry per group, so callers can index it by group either way.
    if (!frame || !frame->camera) return std::vector<std::optional<platform::Rect>>(groups.size());
    // Camera and viewport are the last frame's, but the shapes are read from `world` as it stands
    // now, so objects moved since that frame give their new boxes.
    return shapesBoxes(world, *frame->camera, frame->viewport, groups);
}

}  // namespace render
