#pragma once

// The game as the browser page runs it: the game shell (host/GameShell.h) booted from the
// preloaded content, the shared renderer on the page's WebGL2 context, and the automation
// state. Plain C++ on the engine's API; WebMain.cpp connects it to the page.
//
// The game is made in steps (bootStep()), each one task of the page's start, so that the page
// can hand the main thread back to the browser between them: the session, the font's atlas,
// the renderer (the GPU's resources), the assets the boot scene names (a few each step: they
// compile the levels' boards), the check of the GPU's programs once the GPU is past them,
// then the boot scene. Until the last step has run every other call does nothing; the first
// frame after it builds the first level.
//
// The page owns the loop: it calls frame() from requestAnimationFrame while frame() answers
// true and stops asking for animation frames when it answers false (nothing moves, nothing
// waits, no search runs), until input or a resize arrives. So an idle page runs no frames
// at all.
//
// Coordinates from the page are CSS pixels from the canvas's top-left corner; the engine's
// screen is the canvas's drawing buffer (device pixels, origin at the lower left).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundEffect.h"
#include "host/AutomationState.h"
#include "host/GameShell.h"
#include "platform/Event.h"
#include "platform/Store.h"
#include "platform/ui/Screen.h"
#include "render/FontAtlas.h"
#include "render/SceneRenderer.h"
#include "render/SceneScale.h"

namespace web {

struct WebGameOptions {
    std::filesystem::path content;
    std::shared_ptr<platform::IntStore> progress;  // installed as the game's store
    std::unique_ptr<platform::IntStore> settings;  // where the mute setting lives
    std::uint64_t seed = 0;
    std::function<void(audio::SoundEffect)> playSound;  // called only while not muted
    std::function<void()> onFirstLevelReady;
    // The page's fragment when it names a board ("b=1.xxxx"): played first, outside the list.
    std::optional<std::string> board;
    // The page's address without its fragment, where shared links lead, and the page's Share
    // (its share sheet or the clipboard), which calls shared() once the link has gone.
    std::string linkBase;
    std::function<void(const std::string& link)> share;
    // Whether the context has KHR_parallel_shader_compile enabled: the GPU process compiles
    // the shaders on threads of its own, and the last step waits for those too.
    bool parallelShaderCompile = false;
    // The page's tools module, asked for the daily board of a date ("2026-12-25"), which it
    // makes in a worker; the answer comes back through dailyMade() or dailyFailed().
    std::function<void(const std::string& date)> askDaily;
};

// The canvas as the page measures it.
struct CanvasMetrics {
    int cssWidth = 1;
    int cssHeight = 1;
    int pixelWidth = 1;  // the drawing buffer
    int pixelHeight = 1;
    platform::SafeAreaInsets cssInsets;  // CSS env(safe-area-inset-*)
};

// Frames run and drawn since the page opened: the figures the benchmarks read.
struct FrameCounts {
    std::uint64_t run = 0;
    std::uint64_t drawn = 0;
};

// Where the game's construction spent its time, in milliseconds.
struct StartupSteps {
    double session = 0.0;   // the game's types, the content library, the world
    double renderer = 0.0;  // the font atlas and the GPU's resources, every step together
    double assets = 0.0;    // the boot scene's assets read ahead, every step together
    double longestAssetStep = 0.0;
    double boot = 0.0;  // the boot scene loaded
};

// What a step of the game's making left to do.
enum class BootProgress {
    More,        // another step
    WaitForGpu,  // another step, once the page has left the GPU process a moment
    Done,        // the game runs
};

class WebGame : public platform::Trackable {
public:
    // Keeps what the steps need; makes nothing yet.
    WebGame(WebGameOptions options, const CanvasMetrics& canvas);
    ~WebGame() override;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Runs the next step of the game's making, with the page's WebGL2 context current; answers
    // what remains. Throws what the renderer or the content throws.
    BootProgress bootStep();
    bool booted() const { return booted_; }

    void resize(const CanvasMetrics& canvas);
    // A finger (or the mouse, host::GameShell::kMouse) going down or up at a CSS position.
    void finger(bool down, std::int64_t id, float cssX, float cssY);
    // A touch the browser took back (a system gesture): no finger-up reaches the game.
    void cancelFinger(std::int64_t id);
    // A key by its KeyboardEvent.key name; false when it means nothing to the game (the page
    // leaves it to the browser then).
    bool key(std::string_view name, bool control, bool alt);
    bool toggleMute();
    // A board from a link opened while the page runs (the fragment changed): played at once.
    void openBoard(std::string_view codeOrLink);
    // The page's Share has sent the link on: the Share button says `note` for a moment.
    void shared(const std::string& note);
    // The page's answer for the daily board of a date: its level file's text, or why there is
    // none.
    void dailyMade(const std::string& date, const std::string& levelText);
    void dailyFailed(const std::string& date, const std::string& message);
    // The page's prefers-reduced-motion: no camera shake, a short confetti.
    void setReducedMotion(bool reduced);
    bool muted() const { return shell_ && shell_->muted(); }

    // One frame at the page's clock (milliseconds); answers whether another frame is needed.
    bool frame(double nowMilliseconds);
    // The next frame follows a pause (a hidden page): it gets one typical frame of time.
    void pause() {
        if (booted_) shell_->pause();
    }
    // Whether the next frame would change anything: a frame is worth asking for.
    bool wantsFrame();
    // Holds the share of the pixels a move's scene is drawn at (a benchmark's choice); none
    // gives it back to the frames' rule (render::SceneScaleGovernor).
    void fixSceneScale(std::optional<float> scale);
    // The share of the pixels a move's scene is drawn at now, and the last frame's.
    float movingSceneScale() const { return sceneScale_.scale(); }
    float lastSceneScale() const { return renderer_ ? renderer_->lastSceneScale() : 1.0f; }

    // The page's WebGL context is lost: what the GPU held is gone, and the renderer with it.
    // The game keeps its state; it runs no frames until the context comes back.
    void loseGraphics();
    // The context is back: the renderer is made again on it, and the game goes on where it
    // stood. Throws what the renderer throws.
    void restoreGraphics();

    // The automation state (docs/automation.md) as JSON, rectangles in CSS pixels.
    std::string stateJson();
    const FrameCounts& frameCounts() const { return counts_; }
    render::StartupCost rendererStartup() const {
        return renderer_ ? renderer_->startupCost() : render::StartupCost{};
    }
    const StartupSteps& startupSteps() const { return steps_; }

private:
    // The renderer on the page's canvas.
    class CanvasDrawing : public host::Drawing {
    public:
        explicit CanvasDrawing(WebGame& game) : game_(&game) {}
        bool needsFrame(platform::World& world) override;
        bool drawIfChanged(platform::World& world, bool force) override;

    private:
        WebGame* game_;
    };

    // One step of reading the boot scene's assets ahead; false once all are read.
    bool readBootAssets(double start);
    void onLevelReady();
    render::Viewport viewport() const;
    WindowMetrics windowMetrics() const;

    WebGameOptions options_;  // what the steps have not used yet
    std::function<void()> onFirstLevelReady_;
    std::shared_ptr<platform::IntStore> progress_;
    CanvasMetrics canvas_;
    StartupSteps steps_;
    std::optional<host::GameShell> shell_;
    host::RequestedDaily* daily_ = nullptr;   // the shell's daily source, alive with the shell
    std::optional<render::OpenedFont> font_;  // opened, for the renderer of the next step
    std::optional<render::SceneRenderer> renderer_;
    // While moves draw slower than the display shows them, their scene is drawn at fewer of
    // the canvas's pixels, judged by the time between frames drawn one after the other (the
    // browser's frame callbacks wait for the GPU), so the canvas keeps its size.
    static constexpr double kDisplayFrameMilliseconds = 1000.0 / 60.0;
    render::SceneScaleGovernor sceneScale_{kDisplayFrameMilliseconds, true};
    double lastMovingDrawnAt_ = -1.0;  // the page's clock at the last moving frame drawn
    std::optional<AutomationState> automation_;
    std::optional<std::vector<std::string>> bootAssets_;  // listed at the first asset step
    std::size_t assetsRead_ = 0;
    double gpuWaitSince_ = -1.0;  // when the steps began to wait for the shaders
    CanvasDrawing drawing_;
    FrameCounts counts_;
    bool listening_ = false;
    bool booted_ = false;
    bool announcedReady_ = false;
};

}  // namespace web
