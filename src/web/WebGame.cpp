#include "web/WebGame.h"

#include <algorithm>
#include <chrono>

#include "level/LevelManager.h"
#include "platform/FileBytes.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/content/ContentLibrary.h"
#include "web/SceneAssets.h"

namespace web {
namespace {

using Brevant::GameManager::Level::LevelManager;

// The touch layer's tap distance is in screen pixels; on the page it means CSS pixels, so
// that a finger's jitter on a dense phone screen still counts as a tap.
constexpr float kTapDistanceCss = 10.0f;

// The boot scene's assets are read ahead of it, as many in one step as fit in this: a phone
// four times slower than this machine still keeps each task under 50 ms.
constexpr double kAssetStepMilliseconds = 8.0;
constexpr const char* kBootScene = "Boot";  // the scene GameShell::boot() loads
// A GPU process that never says its shaders are done is asked outright after this (the
// question waits for it then).
constexpr double kShaderWaitMilliseconds = 3000.0;

double nowMilliseconds() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

host::ShellOptions shellOptions(WebGameOptions& options, host::RequestedDaily*& daily) {
    host::ShellOptions shell;
    // What the page's stores warn of (a value it cannot read, a write the browser refused)
    // shows in the canvas's notice, as in the window.
    shell.notices = std::make_unique<host::NoticeBoard>();
    shell.session.content = options.content;
    shell.session.seed = options.seed;
    shell.session.analyticsFile.reset();  // no file: the page forwards every call instead
    shell.mute = std::make_unique<MuteSetting>(std::move(options.settings), "Skystack_Muted");
    shell.playSound = std::move(options.playSound);
    shell.canQuit = false;      // a page does not close itself
    shell.soundButton = false;  // the page's own speaker button, in the page's markup
    shell.board = std::move(options.board);
    if (!options.linkBase.empty()) shell.sharing.linkBase = std::move(options.linkBase);
    shell.sharing.share = std::move(options.share);
    if (options.askDaily) {
        auto requested = std::make_unique<host::RequestedDaily>(std::move(options.askDaily));
        daily = requested.get();
        shell.sharing.daily = std::move(requested);
    }
    return shell;
}

}  // namespace

WebGame::WebGame(WebGameOptions options, const CanvasMetrics& canvas)
    : options_(std::move(options)),
      onFirstLevelReady_(std::move(options_.onFirstLevelReady)),
      progress_(options_.progress),
      canvas_(canvas),
      drawing_(*this) {}

WebGame::~WebGame() {
    if (listening_) LevelManager::OnLevelReady.remove(this, &WebGame::onLevelReady);
}

BootProgress WebGame::bootStep() {
    const double start = nowMilliseconds();
    if (!shell_) {
        shell_.emplace(shellOptions(options_, daily_));
        steps_.session = nowMilliseconds() - start;
        return BootProgress::More;
    }
    // The font's atlas laid out (its glyphs are baked as the first frames' texts need them),
    // then the GPU's work, each a step.
    if (!renderer_ && !font_) {
        font_.emplace(render::SceneRenderer::openFont(options_.content));
        steps_.renderer += nowMilliseconds() - start;
        return BootProgress::More;
    }
    if (!renderer_) {
        // The shaders compile in the GPU process while the boot scene's assets are read; the
        // last step checks them.
        renderer_.emplace(std::move(*font_), render::SceneRenderer::Programs::Sent);
        font_.reset();
        renderer_->setMovingScale(sceneScale_.scale());
        steps_.renderer += nowMilliseconds() - start;
        return BootProgress::More;
    }
    if (readBootAssets(start)) return BootProgress::More;
    if (booted_) return BootProgress::Done;
    if (!renderer_->gpuSetupChecked()) {
        if (!renderer_->gpuSetupPassed(options_.parallelShaderCompile)) {
            if (gpuWaitSince_ < 0.0) gpuWaitSince_ = start;
            if (start - gpuWaitSince_ < kShaderWaitMilliseconds) return BootProgress::WaitForGpu;
        }
        // A round trip to the GPU process for each program: a step for each.
        renderer_->checkGpuSetupStep();
        return BootProgress::More;
    }
    automation_.emplace(shell_->world(), options_.content,
                        drawnPlacesOf(*renderer_, shell_->world()));
    // The session starts on a store of its own; the page's replaces it before the game
    // reads anything, and the session puts the previous one back when it ends.
    if (progress_) platform::setCurrentStore(progress_);
    LevelManager::OnLevelReady.add(this, &WebGame::onLevelReady);
    listening_ = true;
    booted_ = true;
    resize(canvas_);
    shell_->boot();  // the scene named kBootScene
    steps_.boot = nowMilliseconds() - start;
    return BootProgress::Done;
}

// The assets, and with them the levels' boards, are cached by the content library, so the
// boot scene then finds them read. A file that does not read is left to the boot scene, which
// reports it with its place in the scene, as it would without this.
bool WebGame::readBootAssets(double start) {
    if (!bootAssets_) {
        // A step of its own: the scene's text is read and parsed once more by the boot scene.
        bootAssets_.emplace();
        const std::filesystem::path scene =
            options_.content / "scenes" / (std::string(kBootScene) + ".json");
        try {
            if (const std::optional<std::string> text = platform::readFileBytes(scene))
                *bootAssets_ = assetsNamedIn(platform::parseJsonText(*text));
        } catch (const platform::JsonTextError&) {
        }
    } else if (assetsRead_ < bootAssets_->size()) {
        do {
            try {
                shell_->session().library().loadAsset((*bootAssets_)[assetsRead_]);
            } catch (const platform::ContentError&) {
            }
            ++assetsRead_;
        } while (assetsRead_ < bootAssets_->size() &&
                 nowMilliseconds() - start < kAssetStepMilliseconds);
    } else {
        return false;
    }
    const double spent = nowMilliseconds() - start;
    steps_.assets += spent;
    steps_.longestAssetStep = std::max(steps_.longestAssetStep, spent);
    return true;
}

void WebGame::resize(const CanvasMetrics& canvas) {
    canvas_ = canvas;
    canvas_.cssWidth = std::max(canvas_.cssWidth, 1);
    canvas_.cssHeight = std::max(canvas_.cssHeight, 1);
    canvas_.pixelWidth = std::max(canvas_.pixelWidth, 1);
    canvas_.pixelHeight = std::max(canvas_.pixelHeight, 1);
    if (!booted_) return;  // the last step applies it
    platform::World& world = shell_->world();
    const WindowMetrics m = windowMetrics();
    world.screen().setSize(canvas_.pixelWidth, canvas_.pixelHeight);
    const platform::SafeAreaInsets& css = canvas_.cssInsets;
    try {
        world.screen().setSafeAreaInsets({css.left * m.pixelRatioX(), css.right * m.pixelRatioX(),
                                          css.top * m.pixelRatioY(), css.bottom * m.pixelRatioY()});
    } catch (const std::invalid_argument& e) {
        platform::Log::warning(std::string("the page's safe-area insets are ignored: ") + e.what());
        world.screen().setSafeAreaInsets({});
    }
    world.touch().tapDistance = kTapDistanceCss * m.pixelRatioX();
    shell_->redraw();
    if (renderer_) renderer_->invalidate();
}

void WebGame::loseGraphics() {
    // While the context is lost every GL call is ignored, so the renderer's names go quietly.
    automation_.reset();  // it asks the renderer where things were drawn
    renderer_.reset();
}

void WebGame::restoreGraphics() {
    if (renderer_) return;
    renderer_.emplace(options_.content);
    renderer_->setMovingScale(sceneScale_.scale());
    if (!booted_) return;
    automation_.emplace(shell_->world(), options_.content,
                        drawnPlacesOf(*renderer_, shell_->world()));
    shell_->pause();  // the time without pictures is not played out at once
    resize(canvas_);
}

void WebGame::finger(bool down, std::int64_t id, float cssX, float cssY) {
    if (!booted_) return;
    const platform::Vec2 at = windowToScreen(windowMetrics(), cssX, cssY);
    if (down) {
        shell_->fingerDown(id, at);
    } else {
        shell_->fingerUp(id, at);
    }
}

void WebGame::cancelFinger(std::int64_t id) {
    if (booted_) shell_->cancelFinger(id);
}

bool WebGame::key(std::string_view name, bool control, bool alt) {
    return booted_ && shell_->key({name, control, alt});
}

void WebGame::openBoard(std::string_view codeOrLink) {
    if (booted_) shell_->openBoard(codeOrLink);
}

void WebGame::shared(const std::string& note) {
    if (booted_) shell_->shared(note);
}

void WebGame::dailyMade(const std::string& date, const std::string& levelText) {
    if (daily_) daily_->made(date, levelText);
}

void WebGame::dailyFailed(const std::string& date, const std::string& message) {
    if (daily_) daily_->failed(date, message);
}

bool WebGame::toggleMute() {
    if (!booted_) return muted();
    shell_->perform(host::PlayerAction::Mute);
    return shell_->muted();
}

void WebGame::setReducedMotion(bool reduced) {
    if (shell_) shell_->world().setReducedMotion(reduced);
}

bool WebGame::frame(double now) {
    if (!booted_ || !renderer_) return false;
    const host::FrameReport report = shell_->frame(now / 1000.0, drawing_);
    if (report.ran) ++counts_.run;
    if (report.drawn) ++counts_.drawn;
    // A frame that also ran a slice of the board's search says nothing of drawing.
    if (report.drawn && report.moving && !report.searched && lastMovingDrawnAt_ >= 0.0) {
        sceneScale_.moveFrameDrawn(now - lastMovingDrawnAt_);
        renderer_->setMovingScale(sceneScale_.scale());
    }
    lastMovingDrawnAt_ = report.drawn && report.moving ? now : -1.0;
    return wantsFrame();
}

void WebGame::fixSceneScale(std::optional<float> scale) {
    sceneScale_ = scale ? render::SceneScaleGovernor::fixed(*scale)
                        : render::SceneScaleGovernor(kDisplayFrameMilliseconds, true);
    if (renderer_) renderer_->setMovingScale(sceneScale_.scale());
}

bool WebGame::wantsFrame() {
    return booted_ && renderer_ && shell_->wantsFrame(drawing_);
}

bool WebGame::CanvasDrawing::needsFrame(platform::World& world) {
    return game_->renderer_ && game_->renderer_->needsFrame(world, game_->viewport());
}

bool WebGame::CanvasDrawing::drawIfChanged(platform::World& world, bool force) {
    return game_->renderer_ &&
           game_->renderer_->drawIfChanged(world, game_->viewport(), force).has_value();
}

std::string WebGame::stateJson() {
    if (!booted_ || !automation_) return "null";
    nlohmann::ordered_json captured =
        automation_->capture(windowMetrics(), shell_->automationExtra());
    nlohmann::ordered_json line{{"frame", counts_.drawn}};
    for (auto& [key, value] : captured.items())
        line[key] = std::move(value);
    return line.dump();
}

void WebGame::onLevelReady() {
    if (announcedReady_) return;
    announcedReady_ = true;
    if (onFirstLevelReady_) onFirstLevelReady_();
}

render::Viewport WebGame::viewport() const {
    return {canvas_.pixelWidth, canvas_.pixelHeight, windowMetrics().pixelRatioX()};
}

WindowMetrics WebGame::windowMetrics() const {
    return {canvas_.cssWidth, canvas_.cssHeight, canvas_.pixelWidth, canvas_.pixelHeight};
}

}  // namespace web
