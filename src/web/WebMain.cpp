// The browser host: the page (web/app.js) loads this module, which makes the game on the
// page's canvas and hands the page a handful of calls. Everything browser-specific of the
// game is here and in web/: input arrives as finger events, localStorage keeps the progress,
// analytics calls leave as DOM events, sound is played by Web Audio from the synthesised
// samples, and the page's requestAnimationFrame runs the frames only while something moves.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analytics/Quillmark.h"
#include "audio/SoundEffect.h"
#include "audio/Synth.h"
#include "platform/Log.h"
#include "web/LocalStorage.h"
#include "web/WebGame.h"

// clang-format off
// The page's side of each call: web/app.js gives the module an object `host` with these. Named
// in quotes, so that the closure compiler, which renames what it sees written with a dot, keeps
// the page's names.
EM_JS(void, skystack_page_ready, (), { Module["host"]["ready"](); });
EM_JS(void, skystack_page_failed, (const char* message), {
    Module["host"]["failed"](UTF8ToString(message));
});
EM_JS(void, skystack_page_sound, (int effect), { Module["host"]["sound"](effect); });
EM_JS(void, skystack_page_sound_samples, (int effect, const float* samples, int count), {
    Module["host"]["soundSamples"](effect, HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
});
EM_JS(void, skystack_page_analytics, (const char* json), {
    Module["host"]["analytics"](UTF8ToString(json));
});
EM_JS(void, skystack_page_log, (int level, const char* message), {
    Module["host"]["log"](level, UTF8ToString(message));
});
EM_JS(void, skystack_page_share, (const char* link), { Module["host"]["share"](UTF8ToString(link)); });
EM_JS(void, skystack_page_make_daily, (const char* date), {
    Module["host"]["makeDaily"](UTF8ToString(date));
});
// clang-format on

namespace {

struct Page {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<web::WebGame> game;
    std::string state;  // the text of the last state() call, alive until the next
    // Set by the page before skystack_start: its fragment, and its address without it.
    std::optional<std::string> board;
    std::string linkBase;
};

Page& page() {
    static Page instance;
    return instance;
}

class AnalyticsForwarder : public platform::Trackable {
public:
    void onCall(const Brevant::Analytics::Scripts::QuillmarkCall& call) {
        skystack_page_analytics(call.toJson().c_str());
    }
};

AnalyticsForwarder& analyticsForwarder() {
    static AnalyticsForwarder forwarder;
    return forwarder;
}

web::CanvasMetrics metrics(int cssWidth, int cssHeight, int pixelWidth, int pixelHeight,
                           float insetLeft, float insetRight, float insetTop, float insetBottom) {
    return {cssWidth, cssHeight, pixelWidth, pixelHeight,
            platform::SafeAreaInsets{insetLeft, insetRight, insetTop, insetBottom}};
}

}  // namespace

extern "C" {

// Before skystack_start: the page's address without its fragment (where shared links lead),
// and its fragment when it names a board, which is played first, outside the level list.
EMSCRIPTEN_KEEPALIVE void skystack_set_page(const char* address, const char* fragment) {
    page().linkBase = address ? address : "";
    if (fragment && *fragment) page().board = std::string(fragment);
}

// The fragment changed while the game runs: a board it names plays at once.
EMSCRIPTEN_KEEPALIVE void skystack_open_board(const char* fragment) {
    if (page().game && fragment) page().game->openBoard(fragment);
}

// The page's Share has sent the link on (its share sheet, or the clipboard): the Share button
// says `note` for a moment.
EMSCRIPTEN_KEEPALIVE void skystack_shared(const char* note) {
    if (page().game && note) page().game->shared(note);
}

// The page's answer for the daily board of a date that the game asked for
// (host.makeDaily): the level file's text, or why there is none.
EMSCRIPTEN_KEEPALIVE void skystack_daily_made(const char* date, const char* levelText) {
    if (page().game && date && levelText) page().game->dailyMade(date, levelText);
}

EMSCRIPTEN_KEEPALIVE void skystack_daily_failed(const char* date, const char* message) {
    if (page().game && date && message) page().game->dailyFailed(date, message);
}

// Readies the game on the canvas `#game`, whose WebGL2 context the page has already made (with
// the attributes it wants; asking again returns the same context); skystack_boot_step() then
// makes it. Returns 0 when that can begin; otherwise the page has been told why through
// host.failed().
EMSCRIPTEN_KEEPALIVE int skystack_start(int cssWidth, int cssHeight, int pixelWidth,
                                        int pixelHeight, float insetLeft, float insetRight,
                                        float insetTop, float insetBottom) {
    Page& p = page();
    platform::Log::setSink([](platform::LogLevel level, std::string_view message) {
        skystack_page_log(static_cast<int>(level), std::string(message).c_str());
    });
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = true;
    // The renderer uses WebGL2's core only; enabling every extension costs start-up time.
    attributes.enableExtensionsByDefault = false;
    p.context = emscripten_webgl_create_context("#game", &attributes);
    if (p.context <= 0 ||
        emscripten_webgl_make_context_current(p.context) != EMSCRIPTEN_RESULT_SUCCESS) {
        skystack_page_failed("WebGL2 is not available");
        return 1;
    }
    // Lets the GPU process compile and link the shaders on threads of its own while the game
    // goes on with its start (render/gl/Program.h waits for them only at first use).
    const bool parallelShaderCompile =
        emscripten_webgl_enable_extension(p.context, "KHR_parallel_shader_compile");
    using Brevant::Analytics::Scripts::Quillmark;
    Quillmark::OnCall.add(&analyticsForwarder(), &AnalyticsForwarder::onCall);
    try {
        web::WebGameOptions options;
        options.content = "/content";
        options.parallelShaderCompile = parallelShaderCompile;
        options.progress = web::makeLocalStorageStore();
        options.settings =
            std::make_unique<web::TextStore>(web::localStorageBackend(), "this browser");
        options.seed = std::random_device{}();
        options.playSound = [](audio::SoundEffect effect) {
            skystack_page_sound(static_cast<int>(effect));
        };
        options.onFirstLevelReady = [] { skystack_page_ready(); };
        options.board = std::move(p.board);
        options.linkBase = p.linkBase;
        options.share = [](const std::string& link) { skystack_page_share(link.c_str()); };
        options.askDaily = [](const std::string& date) { skystack_page_make_daily(date.c_str()); };
        p.game = std::make_unique<web::WebGame>(
            std::move(options), metrics(cssWidth, cssHeight, pixelWidth, pixelHeight, insetLeft,
                                        insetRight, insetTop, insetBottom));
    } catch (const std::exception& e) {
        skystack_page_failed(e.what());
        return 1;
    }
    return 0;
}

// One step of the game's making (web::WebGame::bootStep), one task of the page's start loop:
// 1 while steps remain, 2 when the next should wait a moment for the GPU process, 0 once the
// game runs, -1 when it cannot (host.failed() says why).
EMSCRIPTEN_KEEPALIVE int skystack_boot_step() {
    Page& p = page();
    if (!p.game) return -1;
    try {
        switch (p.game->bootStep()) {
            case web::BootProgress::More:
                return 1;
            case web::BootProgress::WaitForGpu:
                return 2;
            case web::BootProgress::Done:
                return 0;
        }
        return 0;
    } catch (const std::exception& e) {
        p.game.reset();
        skystack_page_failed(e.what());
        return -1;
    }
}

EMSCRIPTEN_KEEPALIVE void skystack_resize(int cssWidth, int cssHeight, int pixelWidth,
                                          int pixelHeight, float insetLeft, float insetRight,
                                          float insetTop, float insetBottom) {
    if (page().game)
        page().game->resize(metrics(cssWidth, cssHeight, pixelWidth, pixelHeight, insetLeft,
                                    insetRight, insetTop, insetBottom));
}

// `id` is a touch's identifier, or -1 for the mouse.
EMSCRIPTEN_KEEPALIVE void skystack_finger(int down, double id, float cssX, float cssY) {
    if (page().game) page().game->finger(down != 0, static_cast<std::int64_t>(id), cssX, cssY);
}

EMSCRIPTEN_KEEPALIVE void skystack_cancel_finger(double id) {
    if (page().game) page().game->cancelFinger(static_cast<std::int64_t>(id));
}

// A key by its KeyboardEvent.key name (UTF-8); answers 1 when the game took it, so that the
// page keeps it from the browser, and 0 when it means nothing to the game.
EMSCRIPTEN_KEEPALIVE int skystack_key(const char* name, int control, int alt) {
    return page().game && name && page().game->key(name, control != 0, alt != 0) ? 1 : 0;
}

// Answers whether the page should ask for another animation frame.
EMSCRIPTEN_KEEPALIVE int skystack_frame(double nowMilliseconds) {
    if (!page().game) return 0;
    try {
        return page().game->frame(nowMilliseconds) ? 1 : 0;
    } catch (const std::exception& e) {
        // Before the first picture (a shader the driver refuses shows here) the game cannot
        // start: the page says so.
        if (page().game->frameCounts().drawn == 0) {
            page().game.reset();
            skystack_page_failed(e.what());
        } else {
            platform::Log::error(std::string("a frame failed: ") + e.what());
        }
        return 0;
    }
}

EMSCRIPTEN_KEEPALIVE int skystack_wants_frame() {
    return page().game && page().game->wantsFrame() ? 1 : 0;
}

// The canvas's context was lost (webglcontextlost): the game keeps its state and waits.
EMSCRIPTEN_KEEPALIVE void skystack_graphics_lost() {
    if (page().game) page().game->loseGraphics();
}

// The browser restored the context (webglcontextrestored): answers 1 once the game draws on it
// again, 0 when it cannot (the page starts again then).
EMSCRIPTEN_KEEPALIVE int skystack_graphics_restored() {
    Page& p = page();
    if (!p.game || emscripten_webgl_make_context_current(p.context) != EMSCRIPTEN_RESULT_SUCCESS)
        return 0;
    // Extensions belong to a context: the restored one has none enabled yet.
    emscripten_webgl_enable_extension(p.context, "KHR_parallel_shader_compile");
    try {
        p.game->restoreGraphics();
        return 1;
    } catch (const std::exception& e) {
        platform::Log::error(std::string("the graphics cannot be made again: ") + e.what());
        p.game->loseGraphics();
        return 0;
    }
}

EMSCRIPTEN_KEEPALIVE void skystack_pause() {
    if (page().game) page().game->pause();
}

EMSCRIPTEN_KEEPALIVE void skystack_set_reduced_motion(int reduced) {
    if (page().game) page().game->setReducedMotion(reduced != 0);
}

EMSCRIPTEN_KEEPALIVE int skystack_toggle_mute() {
    return page().game && page().game->toggleMute() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int skystack_muted() {
    return page().game && page().game->muted() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* skystack_state() {
    Page& p = page();
    try {
        p.state = p.game ? p.game->stateJson() : std::string("null");
    } catch (const std::exception& e) {
        platform::Log::error(std::string("the automation state failed: ") + e.what());
        p.state = "null";
    }
    return p.state.c_str();
}

EMSCRIPTEN_KEEPALIVE double skystack_frames_run() {
    return page().game ? static_cast<double>(page().game->frameCounts().run) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double skystack_frames_drawn() {
    return page().game ? static_cast<double>(page().game->frameCounts().drawn) : 0.0;
}

// The share of the canvas's pixels a move's scene is drawn at (0), and the last frame's was (1).
EMSCRIPTEN_KEEPALIVE double skystack_scene_scale(int which) {
    if (!page().game) return 1.0;
    return which == 0 ? page().game->movingSceneScale() : page().game->lastSceneScale();
}

// Holds a move's scene at `scale` of the pixels in each axis; 0 gives it back to the rule.
EMSCRIPTEN_KEEPALIVE void skystack_fix_scene_scale(double scale) {
    if (!page().game) return;
    page().game->fixSceneScale(scale > 0.0 ? std::optional<float>(static_cast<float>(scale))
                                           : std::nullopt);
}

// Where the game's start spent its time, in milliseconds: 0 the font atlas opened, 1 the
// GPU's set-up, 2 the session, 3 the whole renderer, 4 the boot scene's load, 5 its assets read
// ahead, 6 the longest step of those.
EMSCRIPTEN_KEEPALIVE double skystack_startup_step(int which) {
    if (!page().game) return 0.0;
    const render::StartupCost cost = page().game->rendererStartup();
    const web::StartupSteps& steps = page().game->startupSteps();
    switch (which) {
        case 0:
            return cost.fontOpenMilliseconds;
        case 1:
            return cost.gpuSetupMilliseconds;
        case 2:
            return steps.session;
        case 3:
            return steps.renderer;
        case 4:
            return steps.boot;
        case 5:
            return steps.assets;
        case 6:
            return steps.longestAssetStep;
        default:
            return 0.0;
    }
}

// Synthesises effect number `effect` (audio::kAllSoundEffects) at the page's audio sample
// rate and hands its samples (mono floats in [-1, 1]) to host.soundSamples(effect, samples),
// which copies them into an AudioBuffer: one effect a call, so that the page makes them a
// task each while it is idle. Answers 1, -1 past the last effect, 0 for a rate the
// synthesiser refuses.
EMSCRIPTEN_KEEPALIVE int skystack_load_sound(int sampleRate, int effect) {
    if (effect < 0 || static_cast<std::size_t>(effect) >= audio::kAllSoundEffects.size()) return -1;
    try {
        const audio::Sound sound = audio::synthesize(
            audio::kAllSoundEffects[static_cast<std::size_t>(effect)], sampleRate);
        skystack_page_sound_samples(effect, sound.samples.data(),
                                    static_cast<int>(sound.samples.size()));
        return 1;
    } catch (const std::exception& e) {
        platform::Log::warning(std::string("playing without sound: ") + e.what());
        return 0;
    }
}

}  // extern "C"

// The runtime stays alive after main returns; the page calls skystack_start once the module
// is ready and the canvas is laid out, then skystack_boot_step until the game runs.
int main() {
    return 0;
}
