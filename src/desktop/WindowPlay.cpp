#include "desktop/WindowPlay.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include "desktop/FrameStats.h"
#include "desktop/SdlAudioOutput.h"
#include "desktop/SdlKeys.h"
#include "host/AutomationState.h"
#include "host/ContentFolder.h"
#include "host/DailySource.h"
#include "host/GameShell.h"
#include "host/StoreExitLine.h"
#include "host/UserDataFolder.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "platform/World.h"
#include "platform/ui/Screen.h"
#include "render/SceneRenderer.h"
#include "render/SceneScale.h"

namespace desktop {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kIdleWakeMilliseconds = 1000;

double secondsOf(SteadyClock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

double millisecondsBetween(SteadyClock::time_point a, SteadyClock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

render::Viewport viewportOf(const WindowMetrics& m) {
    return {m.drawableWidth, m.drawableHeight, m.pixelRatioX()};
}

// The renderer behind the window: draws into its context and shows the frame.
class WindowDrawing : public host::Drawing {
public:
    WindowDrawing(render::SceneRenderer& renderer, SdlWindow& window)
        : renderer_(&renderer), window_(&window) {}

    bool needsFrame(platform::World& world) override {
        return renderer_->needsFrame(world, viewportOf(window_->metrics()));
    }
    bool drawIfChanged(platform::World& world, bool force) override {
        drawStart = SteadyClock::now();
        const auto stats = renderer_->drawIfChanged(world, viewportOf(window_->metrics()), force);
        if (!stats) return false;
        drawCalls = stats->drawCalls;
        swapStart = SteadyClock::now();
        window_->swap();
        shown = SteadyClock::now();
        return true;
    }

    // The moments of the last frame drawn.
    SteadyClock::time_point drawStart, swapStart, shown;
    int drawCalls = 0;

private:
    render::SceneRenderer* renderer_;
    SdlWindow* window_;
};

// The window's events as the shell's input: fingers for the mouse and touch, the keys by the
// one key map. Answers false when the window asks to close.
bool handle(const SDL_Event& event, host::GameShell& shell, const SdlWindow& window,
            render::SceneRenderer& renderer) {
    platform::World& world = shell.world();
    const auto pointer = [&](bool down, std::int64_t id, float x, float y) {
        const platform::Vec2 at = windowToScreen(window.metrics(), x, y);
        if (down) {
            shell.fingerDown(id, at);
        } else {
            shell.fingerUp(id, at);
        }
    };
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                pointer(event.type == SDL_MOUSEBUTTONDOWN, host::GameShell::kMouse,
                        static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // SDL gives touch positions as shares of the window.
            const WindowMetrics m = window.metrics();
            pointer(event.type == SDL_FINGERDOWN, static_cast<std::int64_t>(event.tfinger.fingerId),
                    event.tfinger.x * static_cast<float>(m.windowWidth),
                    event.tfinger.y * static_cast<float>(m.windowHeight));
            return true;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                if (const std::optional<host::KeyPress> press = keyPressOf(event.key.keysym))
                    shell.key(*press);
            }
            return !shell.quitRequested();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                const WindowMetrics m = window.metrics();
                world.screen().setSize(m.drawableWidth, m.drawableHeight);
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED) {
                shell.redraw();
                renderer.invalidate();
            }
            return true;
        default:
            return true;
    }
}

// For tests, where no driver resets on demand: with SKYSTACK_TEST_CONTEXT_RESETS set,
// SIGUSR1 stands for a reset of the context.
volatile std::sig_atomic_t resetSignalled = 0;
extern "C" void onResetSignal(int) {
    resetSignalled = 1;
}
void watchForTestResets() {
    if (std::getenv("SKYSTACK_TEST_CONTEXT_RESETS")) std::signal(SIGUSR1, onResetSignal);
}

// The driver reset the context: the GPU's resources are gone, the game's state is not. A new
// context and a new renderer on it go on from where the game stands.
void remakeGraphics(SdlWindow& window, std::optional<render::SceneRenderer>& renderer,
                    const std::filesystem::path& content) {
    platform::Log::info("the graphics were reset: the renderer is made again");
    renderer.reset();  // its names belong to the context that went
    window.remakeContext();
    renderer.emplace(content);
}

int play(const WindowPlayOptions& options, const char* argv0, std::ostream& out,
         std::ostream& err) {
    FrameStats stats(SteadyClock::now());
    const host::PlayerFiles files = host::playerFiles(options.store);
    if (files.problem) {
        err << "skystack play: " << *files.problem << '\n';
        return 2;
    }
    host::ShellOptions shellOptions;
    // First, so that what the stores say as they open shows on screen too.
    shellOptions.notices = std::make_unique<host::NoticeBoard>();
    shellOptions.session.store = files.store;
    shellOptions.session.analyticsFile = files.analytics;
    shellOptions.session.content = findContentFolder(options.content, argv0);
    shellOptions.session.seed = std::random_device{}();
    shellOptions.reducedMotion = options.reducedMotion;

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
    // Made again in the same place after a reset of the context, so that what refers to it
    // (the drawing, the automation state) goes on referring to the new one.
    std::optional<render::SceneRenderer> renderer(std::in_place, shellOptions.session.content);
    stats.startupStep("renderer", SteadyClock::now());
    const int frameRate = fpsLimit > 0 ? fpsLimit : displayRate;
    render::SceneScaleGovernor sceneScale =
        options.sceneScale
            ? render::SceneScaleGovernor::fixed(*options.sceneScale)
            : render::SceneScaleGovernor(frameRate > 0 ? 1000.0 / frameRate : 0.0, window->vsync());
    renderer->setMovingScale(sceneScale.scale());
    stats.note("rendererFontMilliseconds", renderer->startupCost().fontOpenMilliseconds);
    stats.note("rendererGpuMilliseconds", renderer->startupCost().gpuSetupMilliseconds);

    // The sound device opens after the first frame is shown: that frame does not need it,
    // and finding a device can take a while.
    std::optional<SdlAudioOutput> sound;
    shellOptions.mute =
        std::make_unique<MuteSetting>(MuteSetting::besideProgress(*shellOptions.session.store));
    shellOptions.playSound = [&sound](audio::SoundEffect effect) {
        if (sound) sound->play(effect);
    };
    shellOptions.onMuteChanged = [&sound](bool muted) {
        if (sound) sound->setMuted(muted);
    };
    shellOptions.board = options.board;
    shellOptions.sharing.linkBase = host::desktopLinkBase();
    shellOptions.sharing.daily = host::localDaily();
    // The window's Share puts the link on the clipboard, for the player to paste anywhere.
    host::GameShell* sharing = nullptr;
    shellOptions.sharing.share = [&sharing](const std::string& link) {
        if (SDL_SetClipboardText(link.c_str()) != 0) {
            platform::Log::warning(std::string("The link could not be copied (") + SDL_GetError() +
                                   "): " + link);
            return;
        }
        if (sharing) sharing->shared("Link copied");
    };
    const std::filesystem::path content = shellOptions.session.content;
    host::GameShell shell(std::move(shellOptions));
    sharing = &shell;
    platform::World& world = shell.world();
    {
        const WindowMetrics m = window->metrics();
        world.screen().setSize(m.drawableWidth, m.drawableHeight);
    }
    AutomationState automation(world, content, drawnPlacesOf(*renderer, world));
    WindowDrawing drawing(*renderer, *window);
    watchForTestResets();

    shell.boot();
    stats.startupStep("game", SteadyClock::now());
    bool running = true;
    std::uint64_t framesDrawn = 0;
    SDL_Event event;
    while (running && !shell.quitRequested()) {
        if (window->contextReset() || std::exchange(resetSignalled, 0) != 0) {
            remakeGraphics(*window, renderer, content);
            renderer->setMovingScale(sceneScale.scale());
            stats.countGraphicsReset();
            shell.redraw();
        }
        if (!shell.wantsFrame(drawing)) {
            // Nothing moves: sleep until the player does something.
            shell.pause();
            if (SDL_WaitEventTimeout(&event, kIdleWakeMilliseconds))
                running = handle(event, shell, *window, *renderer);
            while (running && SDL_PollEvent(&event))
                running = handle(event, shell, *window, *renderer);
            stats.countWakeUp();
            continue;
        }
        while (running && SDL_PollEvent(&event))
            running = handle(event, shell, *window, *renderer);
        if (!running || shell.quitRequested()) break;

        const auto start = SteadyClock::now();
        const host::FrameReport frame = shell.frame(secondsOf(start), drawing);
        if (frame.drawn) {
            ++framesDrawn;
            if (framesDrawn == 1) {
                stats.firstFrameShown(drawing.shown);
                stats.startupStep("firstFrame", drawing.shown);
            }
            const FrameTiming timing{millisecondsBetween(start, drawing.drawStart),
                                     millisecondsBetween(drawing.drawStart, drawing.swapStart),
                                     millisecondsBetween(drawing.swapStart, drawing.shown)};
            stats.countFrame(timing, frame.moving, frame.step, drawing.drawCalls, frame.searched,
                             renderer->lastSceneScale());
            // A frame that also ran a slice of the board's search says nothing of drawing.
            if (frame.moving && !frame.searched) {
                sceneScale.moveFrameDrawn(timing.total());
                renderer->setMovingScale(sceneScale.scale());
            }
        } else if (frame.ran) {
            stats.countUndrawnFrame(millisecondsBetween(start, SteadyClock::now()), frame.searched);
        }
        if (!sound && frame.drawn) {
            sound.emplace();
            if (!sound->available())
                err << "skystack play: " << sound->problem() << "; playing without sound\n";
            sound->setMuted(shell.muted());
            stats.startupStep("sound", SteadyClock::now());
        }
        if (options.automation) {
            if (const auto line = automation.lineIfChanged(window->metrics(), framesDrawn,
                                                           shell.automationExtra()))
                out << *line << '\n' << std::flush;
        }
        const int limit = frame.drawn ? fpsLimit : displayRate;
        if (limit > 0)
            std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000 / limit));
    }
    if (options.stats) err << stats.summary().dump() << '\n';
    if (!options.automation) {
        if (const auto line = host::storeExitLine(shell.session().fileStore()))
            out << *line << '\n';
    }
    return 0;
}

}  // namespace

int runWindowPlay(const WindowPlayOptions& options, const char* argv0, std::ostream& out,
                  std::ostream& err) {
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
