#include "desktop/WindowPlay.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>

#include "desktop/FrameStats.h"
#include "desktop/SdlAudioOutput.h"
#include "desktop/SdlWindow.h"
#include "host/AutomationState.h"
#include "host/BoardHint.h"
#include "host/ContentFolder.h"
#include "host/FingerSlots.h"
#include "host/GameSession.h"
#include "host/Input.h"
#include "host/MuteSetting.h"
#include "host/SoundCues.h"
#include "host/UserDataFolder.h"
#include "level/GameManager.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Screen.h"
#include "render/SceneRenderer.h"

namespace desktop {
namespace {

using Brevant::GameManager::GameManager;
using SteadyClock = std::chrono::steady_clock;

constexpr float kTypicalFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // a stall does not fast-forward the game
constexpr int kIdleWakeMilliseconds = 1000;

const char* kUsage =
    "usage: skystack play [--window] [--store PATH] [--content DIR] [--automation]\n"
    "                     [--size WxH] [--no-vsync] [--fps N] [--stats]\n"
    "  --store       the progress file (default: progress.json in the user's data folder)\n"
    "  --content     the content folder (default: the game's own)\n"
    "  --automation  print the game's state as one JSON line after every frame that changed "
    "it\n"
    "  --size        the window's size in window units (default 540x960)\n"
    "  --no-vsync    do not wait for the display; frames are limited to --fps instead\n"
    "  --fps         the frame limit without vsync (default: the display's rate; 0: none)\n"
    "  --stats       print frame figures as JSON on stderr when the window closes\n"
    "keys: arrows or WASD swipe, Enter taps the shown button, H shows a hint, R retries,\n"
    "      N skips a level, M mutes, Q quits\n";

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::optional<std::filesystem::path> store;
    std::optional<std::filesystem::path> content;
    bool automation = false;
    WindowSettings window;
    std::optional<int> fps;
    bool stats = false;
};

int wholeNumber(const std::string& text, const std::string& option, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw UsageError(option + ": \"" + text + "\" is not a whole number from " +
                         std::to_string(low) + " to " + std::to_string(high));
    return value;
}

WindowOptions parseOptions(const std::vector<std::string>& args) {
    WindowOptions options;
    const auto valueOf = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value");
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--store") {
            const std::string& path = valueOf(i);
            options.store = path;
        } else if (arg == "--content") {
            options.content = valueOf(i);
        } else if (arg == "--automation") {
            options.automation = true;
        } else if (arg == "--no-vsync") {
            options.window.vsync = false;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--fps") {
            options.fps = wholeNumber(valueOf(i), "--fps", 0, 1000);
        } else if (arg == "--size") {
            const std::string& size = valueOf(i);
            const auto x = size.find('x');
            if (x == std::string::npos)
                throw UsageError("--size: \"" + size + "\" is not WIDTHxHEIGHT, e.g. 540x960");
            options.window.width = wholeNumber(size.substr(0, x), "--size", 180, 8192);
            options.window.height = wholeNumber(size.substr(x + 1), "--size", 180, 8192);
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
    return options;
}

nlohmann::ordered_json hintState(const host::BoardHint& hint) {
    const std::optional<std::string> shown = hint.shown();
    return shown ? nlohmann::ordered_json(*shown) : nlohmann::ordered_json(nullptr);
}

render::Viewport viewportOf(const WindowMetrics& m) {
    return {m.drawableWidth, m.drawableHeight, m.pixelRatioX()};
}

// The window's input as the engine's: fingers for the mouse and touch, the keys as the
// gestures they stand for.
class InputMapper {
public:
    InputMapper(platform::World& world, const SdlWindow& window)
        : world_(&world), window_(&window) {}

    // Answers false when the event asks to quit.
    bool handle(const SDL_Event& event);

    std::function<void()> onMute;
    std::function<void()> onHint;
    std::function<void()> onRedraw;

private:
    void pointer(bool down, int finger, float x, float y) {
        const platform::Vec2 at = windowToScreen(window_->metrics(), x, y);
        if (down) {
            world_->touch().queueFingerDown(finger, at);
        } else {
            world_->touch().queueFingerUp(finger, at);
        }
    }
    bool key(SDL_Keycode code);

    platform::World* world_;
    const SdlWindow* window_;
    FingerSlots fingers_;
};

bool InputMapper::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                pointer(event.type == SDL_MOUSEBUTTONDOWN, 0, static_cast<float>(event.button.x),
                        static_cast<float>(event.button.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            const bool down = event.type == SDL_FINGERDOWN;
            const std::optional<int> finger =
                down ? fingers_.down(event.tfinger.fingerId) : fingers_.up(event.tfinger.fingerId);
            const WindowMetrics m = window_->metrics();
            // SDL gives touch positions as shares of the window.
            if (finger)
                pointer(down, *finger, event.tfinger.x * static_cast<float>(m.windowWidth),
                        event.tfinger.y * static_cast<float>(m.windowHeight));
            return true;
        }
        case SDL_KEYDOWN:
            return event.key.repeat != 0 || key(event.key.keysym.sym);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                const WindowMetrics m = window_->metrics();
                world_->screen().setSize(m.drawableWidth, m.drawableHeight);
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED)
                onRedraw();
            return true;
        default:
            return true;
    }
}

bool InputMapper::key(SDL_Keycode code) {
    switch (code) {
        case SDLK_UP:
        case SDLK_w:
            host::queueSwipe(*world_, host::Direction::UP);
            break;
        case SDLK_DOWN:
        case SDLK_s:
            host::queueSwipe(*world_, host::Direction::DOWN);
            break;
        case SDLK_LEFT:
        case SDLK_a:
            host::queueSwipe(*world_, host::Direction::LEFT);
            break;
        case SDLK_RIGHT:
        case SDLK_d:
            host::queueSwipe(*world_, host::Direction::RIGHT);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            host::tapShownButton(*world_);
            break;
        case SDLK_r:
            GameManager::Retry();
            break;
        case SDLK_n:
            GameManager::Skip();
            break;
        case SDLK_m:
            onMute();
            break;
        case SDLK_h:
            onHint();
            break;
        case SDLK_q:
            return false;
        default:
            break;
    }
    return true;
}

int play(const WindowOptions& options, const char* argv0, std::ostream& out, std::ostream& err) {
    FrameStats stats(SteadyClock::now());
    const host::PlayerFiles files = host::playerFiles(options.store);
    if (files.problem) {
        err << "skystack play: " << *files.problem << '\n';
        return 2;
    }
    host::SessionOptions sessionOptions;
    sessionOptions.store = files.store;
    sessionOptions.analyticsFile = files.analytics;
    sessionOptions.content = findContentFolder(options.content, argv0);
    sessionOptions.seed = std::random_device{}();

    std::optional<SdlWindow> window;
    try {
        window.emplace(options.window);
    } catch (const WindowError& e) {
        throw WindowUnavailable(e.what());
    }
    stats.startupStep("window", SteadyClock::now());
    // Frames that are not swapped (nothing visible changed) never wait for the display, so
    // they keep to its rate too; with vsync off every frame does.
    const int displayRate = window->refreshRate();
    const int fpsLimit = window->vsync() ? 0 : options.fps.value_or(displayRate);
    render::SceneRenderer renderer(sessionOptions.content);
    stats.startupStep("renderer", SteadyClock::now());
    stats.note("rendererFontMilliseconds", renderer.startupCost().fontBakeMilliseconds);
    stats.note("rendererGpuMilliseconds", renderer.startupCost().gpuSetupMilliseconds);

    host::GameSession session(sessionOptions);
    platform::World& world = session.world();
    {
        const WindowMetrics m = window->metrics();
        world.screen().setSize(m.drawableWidth, m.drawableHeight);
    }
    // The sound device opens after the first frame is shown: that frame does not need it,
    // and finding a device can take a while.
    std::optional<SdlAudioOutput> sound;
    MuteSetting mute(MuteSetting::besideProgress(*sessionOptions.store));
    const SoundCues cues(world, [&sound](audio::SoundEffect effect) {
        if (sound) sound->play(effect);
    });
    AutomationState automation(world, sessionOptions.content);
    host::BoardHint hint(world, session.library());

    bool redraw = true;  // the first frame, and whenever the window needs its picture again
    InputMapper input(world, *window);
    input.onRedraw = [&] {
        redraw = true;
        renderer.invalidate();
    };
    input.onMute = [&] {
        const bool muted = mute.toggle();
        if (sound) sound->setMuted(muted);
        redraw = true;  // the automation line reports it
    };
    input.onHint = [&] {
        hint.show();
        redraw = true;
    };

    session.boot();
    stats.startupStep("game", SteadyClock::now());
    bool running = true;
    bool resumed = true;  // the next frame follows a pause: give it one typical frame of time
    auto lastFrame = SteadyClock::now();
    std::uint64_t framesDrawn = 0;
    SDL_Event event;
    while (running) {
        if (!redraw && !world.needsFrames() &&
            !renderer.needsFrame(world, viewportOf(window->metrics()))) {
            // Nothing moves: sleep until the player does something.
            if (SDL_WaitEventTimeout(&event, kIdleWakeMilliseconds)) running = input.handle(event);
            while (running && SDL_PollEvent(&event))
                running = input.handle(event);
            resumed = true;
            stats.countWakeUp();
            continue;
        }
        while (running && SDL_PollEvent(&event))
            running = input.handle(event);
        if (!running) break;

        const auto start = SteadyClock::now();
        const float elapsed = std::chrono::duration<float>(start - lastFrame).count();
        const float step = resumed ? kTypicalFrame : std::clamp(elapsed, 0.0f, kLongestFrame);
        resumed = false;
        lastFrame = start;
        const bool moving = world.tweens().anyPlaying();
        world.runFrame(step);
        hint.update();
        const auto ran = SteadyClock::now();
        const WindowMetrics metrics = window->metrics();
        const render::Viewport viewport = viewportOf(metrics);
        bool swapped = false;
        if (redraw || renderer.needsFrame(world, viewport)) {
            const render::FrameStats drawn = renderer.draw(world, viewport);
            const auto beforeSwap = SteadyClock::now();
            window->swap();
            const auto shown = SteadyClock::now();
            swapped = true;
            ++framesDrawn;
            if (framesDrawn == 1) {
                stats.firstFrameShown(shown);
                stats.startupStep("firstFrame", shown);
            }
            const auto ms = [](auto span) {
                return std::chrono::duration<double, std::milli>(span).count();
            };
            stats.countFrame({ms(ran - start), ms(beforeSwap - ran), ms(shown - beforeSwap)},
                             moving, step, drawn.drawCalls);
        } else {
            renderer.follow(world);
        }
        redraw = false;
        if (!sound && swapped) {
            sound.emplace();
            if (!sound->available())
                err << "skystack play: " << sound->problem() << "; playing without sound\n";
            sound->setMuted(mute.muted());
            stats.startupStep("sound", SteadyClock::now());
        }
        if (options.automation) {
            if (const auto line = automation.lineIfChanged(
                    metrics, framesDrawn, {{"muted", mute.muted()}, {"hint", hintState(hint)}}))
                out << *line << '\n' << std::flush;
        }
        const int limit = swapped ? fpsLimit : displayRate;
        if (limit > 0)
            std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000 / limit));
    }
    if (options.stats) err << stats.summary().dump() << '\n';
    if (!options.automation) {
        // Say only what is true: the store may have found it cannot save.
        const platform::FileStore* store = session.fileStore();
        if (store && !store->saving()) {
            out << "Thanks for playing. Nothing was saved: "
                << store->notSavingReason().value_or("") << '\n';
        } else {
            out << "Thanks for playing. Your level is kept in " << files.store.string() << '\n';
        }
    }
    return 0;
}

}  // namespace

int runWindowPlay(const std::vector<std::string>& arguments, const char* argv0, std::ostream& out,
                  std::ostream& err) {
    WindowOptions options;
    try {
        options = parseOptions(arguments);
    } catch (const UsageError& e) {
        err << "skystack play: " << e.what() << '\n' << kUsage;
        return 2;
    }
    // Warnings and errors go to stderr; the game's info log is noise here.
    const platform::Log::Sink previous =
        platform::Log::setSink([&err](platform::LogLevel level, std::string_view message) {
            if (level == platform::LogLevel::Info) return;
            err << platform::toString(level) << ": " << message << '\n';
        });
    int status = 2;
    try {
        status = play(options, argv0, out, err);
    } catch (const WindowUnavailable&) {
        platform::Log::setSink(previous);
        throw;
    } catch (const std::exception& e) {
        err << "skystack play: " << e.what() << '\n';
    }
    platform::Log::setSink(previous);
    return status;
}

}  // namespace desktop
