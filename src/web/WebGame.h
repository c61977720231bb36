#pragma once

// The game as the browser page runs it: the session booted from the preloaded content, the
// shared renderer on the page's WebGL2 context, the page's input, sound cues and the
// automation state. Plain C++ on the engine's API; WebMain.cpp connects it to the page.
//
// The page owns the loop: it calls frame() from requestAnimationFrame while frame() answers
// true and stops asking for animation frames when it answers false (nothing moves, nothing
// waits), until input or a resize arrives. So an idle page runs no frames at all.
//
// Coordinates from the page are CSS pixels from the canvas's top-left corner; the engine's
// screen is the canvas's drawing buffer (device pixels, origin at the lower left).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "audio/SoundEffect.h"
#include "host/AutomationState.h"
#include "host/FingerSlots.h"
#include "host/GameSession.h"
#include "host/MuteSetting.h"
#include "host/SoundCues.h"
#include "platform/Event.h"
#include "platform/Store.h"
#include "platform/ui/Screen.h"
#include "render/SceneRenderer.h"

namespace web {

struct WebGameOptions {
    std::filesystem::path content;
    std::shared_ptr<platform::IntStore> progress;  // installed as the game's store
    std::unique_ptr<platform::IntStore> settings;  // where the mute setting lives
    std::uint64_t seed = 0;
    std::function<void(audio::SoundEffect)> playSound;  // called only while not muted
    std::function<void()> onFirstLevelReady;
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
    double renderer = 0.0;  // the font atlas and the GPU's resources
    double boot = 0.0;      // the boot scene loaded
};

class WebGame : public platform::Trackable {
public:
    // A WebGL2 context is current. Throws what the renderer or the content throws.
    WebGame(WebGameOptions options, const CanvasMetrics& canvas);
    ~WebGame() override;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    void resize(const CanvasMetrics& canvas);
    // A finger (or the mouse, id kMouse) going down or up at a CSS position.
    static constexpr std::int64_t kMouse = -1;
    void finger(bool down, std::int64_t id, float cssX, float cssY);
    // A touch the browser took back (a system gesture): its number is freed, no finger-up
    // reaches the game.
    void cancelFinger(std::int64_t id);
    // The keys of the desktop window: a swipe letter (R, L, U, D) or 'T' for a tap on the
    // shown view's button.
    void key(char action);
    bool toggleMute();
    bool muted() const { return mute_.muted(); }

    // One frame at the page's clock (milliseconds); answers whether another frame is needed.
    bool frame(double nowMilliseconds);
    // The next frame follows a pause (a hidden page): it gets one typical frame of time.
    void pause() { resumed_ = true; }
    // Whether the next frame would change anything: a frame is worth asking for.
    bool wantsFrame();

    // The automation state (docs/automation.md) as JSON, rectangles in CSS pixels.
    std::string stateJson();
    const FrameCounts& frameCounts() const { return counts_; }
    const render::StartupCost& rendererStartup() const { return renderer_.startupCost(); }
    const StartupSteps& startupSteps() const { return steps_; }

private:
    void onLevelReady();
    render::Viewport viewport() const;
    WindowMetrics windowMetrics() const;

    WebGameOptions options_;
    CanvasMetrics canvas_;
    StartupSteps steps_;
    double stepStart_;
    host::GameSession session_;
    double sessionMade_;
    render::SceneRenderer renderer_;
    double rendererMade_;
    MuteSetting mute_;
    SoundCues cues_;
    AutomationState automation_;
    FingerSlots fingers_;
    FrameCounts counts_;
    double lastFrame_ = 0.0;
    bool resumed_ = true;
    bool redraw_ = true;
    bool announcedReady_ = false;
};

}  // namespace web
