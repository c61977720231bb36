// The renderer's cost: CPU time and draw calls per frame at the busiest moment of the
// largest shipped level (EGL surfaceless, llvmpipe, 1280x720), and what start-up costs
// (the font atlas bake, shader compilation and GPU set-up).

#include <benchmark/benchmark.h>

#include <memory>

#include "board/Grid.h"
#include "board/LevelFile.h"
#include "board/LevelTemplates.h"
#include "headless/EglContext.h"
#include "headless/OffscreenTarget.h"
#include "host/GameSession.h"
#include "level/LevelManager.h"
#include "level/TowerStackingLevelConfig.h"
#include "platform/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "render/FontAtlas.h"
#include "render/SceneRenderer.h"
#include "render/gl/Gl.h"
#include "turn/CommandHandler.h"

namespace {

using Brevant::GameManager::Level::LevelManager;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
// A largest board (7x7) with a double stack, played along the solution its file records.
constexpr const char* kLevel = "25-orchard";

headless::EglContext& context() {
    static headless::EglContext instance;
    return instance;
}

// The game on the level, ready to play, with the renderer following its camera.
struct Game {
    // `samples`: the framebuffer's multisampling; the window has none, the pictures 4.
    explicit Game(int samples = 0)
        : target(kWidth, kHeight, samples), renderer(SKYSTACK_CONTENT_DIR) {
        host::SessionOptions options;
        options.content = SKYSTACK_CONTENT_DIR;
        session = std::make_unique<host::GameSession>(options);
        platform::World& world = session->world();
        world.screen().setSize(kWidth, kHeight);
        const LevelDescription level = readLevelFile(std::filesystem::path(SKYSTACK_CONTENT_DIR) /
                                                     "levels" / (std::string(kLevel) + ".json"));
        swipes = level.solution.value_or("");
        auto config = std::make_shared<LevelConfigs::TowerStackingLevelConfig>(
            *std::dynamic_pointer_cast<const LevelConfigs::TowerStackingLevelConfig>(
                session->library().loadAsset(std::string("stacking/") + kLevel)));
        config->gridPrefab = platform::Prefab<Grid>(compileLevel(level, session->library()));
        session->boot();
        LevelManager::Instance()->levelsConfigs = {config};
        while (!LevelManager::Instance()->LevelIsReady())
            frame();
        for (platform::UiButton* button : world.ui().buttons()) {
            if (!button->acceptsTaps()) continue;
            world.touch().queueFingerDown(0, *button->screenCenter());
            world.touch().queueFingerUp(0, *button->screenCenter());
            break;
        }
        for (int i = 0; i < 60; ++i)
            frame();
    }
    void frame() {
        session->world().runFrame(kFrame);
        renderer.follow(session->world());
    }
    bool resting() {
        CommandHandler& queue = CommandHandler::Instance();
        if (queue.waitingCommands() > 0) return false;
        for (const auto& s : queue.registeredTweens()) {
            if (s.isPlaying()) return false;
        }
        return true;
    }
    // Plays the swipes up to frame `stopAt` after the first swipe (or to the end, -1) and
    // returns the frame with the most instances drawn (drawing every frame to find it).
    int play(int stopAt, bool measure) {
        platform::World& world = session->world();
        int frameNumber = 0, busiest = 0, most = -1;
        const auto step = [&] {
            frame();
            if (measure) {
                target.bind();
                const int instances = renderer.draw(world, {kWidth, kHeight, 1.0f}).instances;
                if (instances > most) {
                    most = instances;
                    busiest = frameNumber;
                }
            }
            ++frameNumber;
            return stopAt < 0 || frameNumber < stopAt;
        };
        for (const char* s = swipes.c_str(); *s; ++s) {
            if (*s == ' ') continue;
            while (!resting())
                if (!step()) return busiest;
            const platform::Vec2 at = world.screen().size() * 0.5f;
            const platform::Vec2 stroke = *s == 'R'   ? platform::Vec2{200, 0}
                                          : *s == 'L' ? platform::Vec2{-200, 0}
                                          : *s == 'U' ? platform::Vec2{0, 200}
                                                      : platform::Vec2{0, -200};
            world.touch().queueFingerDown(0, at);
            if (!step()) return busiest;
            world.touch().queueFingerUp(0, at + stroke);
            if (!step()) return busiest;
        }
        while (!resting() && step()) {
        }
        return busiest;
    }

    headless::OffscreenTarget target;
    render::SceneRenderer renderer;
    std::unique_ptr<host::GameSession> session;
    std::string swipes;  // R, L, U, D with spaces between
};

void BM_RenderBusiestFrameOfTheLargestLevel(benchmark::State& state) {
    context();
    int busiest = 0;
    {
        Game probe(static_cast<int>(state.range(0)));
        busiest = probe.play(-1, true);
    }
    Game game(static_cast<int>(state.range(0)));
    game.play(busiest, false);
    platform::World& world = game.session->world();
    render::FrameStats stats;
    double cpu = 0.0;
    for (auto _ : state) {
        game.target.bind();
        game.renderer.invalidate();
        stats = game.renderer.draw(world, {kWidth, kHeight, 1.0f});
        glFinish();  // the frame is done only when llvmpipe has drawn it
        cpu += stats.cpuMilliseconds;
    }
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["rendererCpuMs"] = cpu / static_cast<double>(state.iterations());
    state.counters["busiestFrame"] = busiest;
}
// Without multisampling, as the window draws; with 4 samples, as `skystack render` does.
BENCHMARK(BM_RenderBusiestFrameOfTheLargestLevel)
    ->ArgName("samples")
    ->Arg(0)
    ->Arg(4)
    ->MeasureProcessCPUTime()  // the rasteriser's threads too: on a busy machine they count
    ->Unit(benchmark::kMillisecond);

void BM_ObserveIdleFrame(benchmark::State& state) {
    // What an idle screen costs the host each frame: asking whether to draw.
    context();
    Game game;
    game.play(-1, false);
    platform::World& world = game.session->world();
    for (int i = 0; i < 180; ++i)  // the finish views come and settle
        game.frame();
    game.target.bind();
    game.renderer.draw(world, {kWidth, kHeight, 1.0f});
    std::int64_t needed = 0;
    for (auto _ : state) {
        world.runFrame(kFrame);
        if (game.renderer.needsFrame(world, {kWidth, kHeight, 1.0f})) ++needed;
    }
    state.counters["framesNeeded"] = static_cast<double>(needed);
}
BENCHMARK(BM_ObserveIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_FontAtlasBake(benchmark::State& state) {
    const auto file = render::SceneRenderer::fontPath(SKYSTACK_CONTENT_DIR);
    for (auto _ : state)
        benchmark::DoNotOptimize(render::FontAtlas::bakeFile(file));
}
BENCHMARK(BM_FontAtlasBake)->Unit(benchmark::kMillisecond);

void BM_RendererStartUp(benchmark::State& state) {
    context();
    render::StartupCost cost;
    for (auto _ : state) {
        render::SceneRenderer renderer(SKYSTACK_CONTENT_DIR);
        cost = renderer.startupCost();
    }
    state.counters["fontBakeMs"] = cost.fontBakeMilliseconds;
    state.counters["gpuSetupMs"] = cost.gpuSetupMilliseconds;
}
BENCHMARK(BM_RendererStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
