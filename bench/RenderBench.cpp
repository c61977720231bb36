// The renderer's cost: CPU time and draw calls per frame at the busiest moment of one of
// the largest shipped levels (EGL surfaceless, llvmpipe, 1280x720), and what start-up costs
// (the font atlas bake, shader compilation and GPU set-up), and a picture's PNG file.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <filesystem>
#include <vector>

#include "format/Direction.h"
#include "format/LevelFile.h"
#include "headless/EglContext.h"
#include "headless/OffscreenTarget.h"
#include "headless/PngWriter.h"
#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "host/LevelFiles.h"
#include "platform/Event.h"
#include "platform/World.h"
#include "platform/ui/Screen.h"
#include "render/FontAtlas.h"
#include "render/SceneRenderer.h"
#include "render/gl/Gl.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The last level, on a board of the largest size (7 x 7); its recorded solution is played.
constexpr const char* kLevel = "levels/30-summit.json";

headless::EglContext& context() {
    static headless::EglContext instance;
    return instance;
}

host::SessionOptions shippedContent() {
    host::SessionOptions options;
    options.content = SKYSTACK_CONTENT_DIR;
    return options;
}

// A moment of the game: the swipes begun before it, and the game time since the last input
// (the start button's tap, or the finger down of the last swipe begun).
struct Moment {
    std::size_t swipes = 0;
    double afterInput = 0.0;
};

// The game on the level, started, with the renderer following its camera on every frame.
struct Game : platform::Trackable {
    // `samples`: the framebuffer's multisampling; the window has none, the pictures 4.
    explicit Game(int samples = 0)
        : target(kWidth, kHeight, samples),
          renderer(SKYSTACK_CONTENT_DIR),
          session(shippedContent()) {
        world().screen().setSize(kWidth, kHeight);
        const LevelDescription level =
            readLevelFile(std::filesystem::path(SKYSTACK_CONTENT_DIR) / kLevel);
        for (const char letter : level.solution.value_or(""))
            if (const auto direction = directionOf(letter)) solution.push_back(*direction);
        driver.OnFrame.add(this, &Game::onFrame);
        driver.OnSwipe.add(this, &Game::onSwipe);
        driver.bootToFirstLevel(host::singleLevelConfig(session.library(), level, kLevel));
        driver.tapStart();
    }

    platform::World& world() { return session.world(); }

    // Plays the whole solution, drawing every frame, and returns its busiest moment: the
    // frame with the most instances drawn.
    Moment findBusiest() {
        measuring_ = true;
        playAll();
        measuring_ = false;
        return busiest_;
    }
    // Plays the solution up to the moment.
    void playTo(const Moment& moment) {
        for (std::size_t i = 0; i < moment.swipes; ++i)
            driver.playSwipe(solution[i]);
        driver.runUntilTime(driver.lastInputTime() + moment.afterInput);
    }
    void playAll() {
        for (const Direction direction : solution)
            driver.playSwipe(direction);
        driver.runToRest();
    }

    headless::OffscreenTarget target;
    render::SceneRenderer renderer;
    host::GameSession session;
    host::GameDriver driver{session};
    std::vector<Direction> solution;

private:
    void onSwipe(Direction) { ++swipesBegun_; }
    void onFrame() {
        renderer.follow(world());
        if (!measuring_) return;
        target.bind();
        const int instances = renderer.draw(world(), {kWidth, kHeight, 1.0f}).instances;
        if (instances > most_) {
            most_ = instances;
            busiest_ = {swipesBegun_, world().time().time - driver.lastInputTime()};
        }
    }

    bool measuring_ = false;
    int most_ = -1;
    std::size_t swipesBegun_ = 0;
    Moment busiest_;
};

void BM_RenderBusiestFrameOfTheLargestLevel(benchmark::State& state) {
    context();
    Moment busiest;
    {
        Game probe(static_cast<int>(state.range(0)));
        busiest = probe.findBusiest();
    }
    Game game(static_cast<int>(state.range(0)));
    game.playTo(busiest);
    platform::World& world = game.world();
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
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["rendererCpuMs"] = cpu / static_cast<double>(state.iterations());
    state.counters["busiestSwipe"] = static_cast<double>(busiest.swipes);
    state.counters["busiestSecondsAfterIt"] = busiest.afterInput;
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
    game.playAll();
    platform::World& world = game.world();
    game.driver.runUntilTime(world.time().time + 3.0);  // the finish views come and settle
    game.target.bind();
    game.renderer.draw(world, {kWidth, kHeight, 1.0f});
    std::int64_t needed = 0;
    for (auto _ : state) {
        world.runFrame(host::kFrameSeconds);
        if (game.renderer.needsFrame(world, {kWidth, kHeight, 1.0f})) ++needed;
    }
    state.counters["framesNeeded"] = static_cast<double>(needed);
}
BENCHMARK(BM_ObserveIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_EncodeFramePng(benchmark::State& state) {
    // The PNG file of a picture as `skystack render` writes it: the last frame of the level.
    context();
    headless::Image picture;
    {
        Game game(4);
        game.playAll();
        game.target.bind();
        game.renderer.draw(game.world(), {kWidth, kHeight, 1.0f});
        picture = game.target.read();
    }
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = headless::encodePng(picture).size();
    state.counters["fileKB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["rawKB"] = static_cast<double>(picture.rgba.size()) / 1024.0;
}
BENCHMARK(BM_EncodeFramePng)->Unit(benchmark::kMillisecond);

void BM_FontAtlasBake(benchmark::State& state) {
    const auto file = render::SceneRenderer::fontPath(SKYSTACK_CONTENT_DIR);
    for (auto _ : state)
        benchmark::DoNotOptimize(render::FontAtlas::bakeFile(file));
}
BENCHMARK(BM_FontAtlasBake)->Unit(benchmark::kMillisecond);

// What a start pays for its font: the atlas laid out, and the glyphs of the start view's
// texts baked.
void BM_FontAtlasOpenForTheStartView(benchmark::State& state) {
    const auto file = render::SceneRenderer::fontPath(SKYSTACK_CONTENT_DIR);
    for (auto _ : state) {
        render::FontAtlas atlas = render::FontAtlas::openFile(file);
        for (const char* text : {"0", "Skystack", "Daily board", "Tap to start"})
            atlas.bakeGlyphsOf(text);
        benchmark::DoNotOptimize(atlas);
    }
}
BENCHMARK(BM_FontAtlasOpenForTheStartView)->Unit(benchmark::kMillisecond);

void BM_RendererStartUp(benchmark::State& state) {
    context();
    render::StartupCost cost;
    for (auto _ : state) {
        render::SceneRenderer renderer(SKYSTACK_CONTENT_DIR);
        cost = renderer.startupCost();
    }
    state.counters["fontOpenMs"] = cost.fontOpenMilliseconds;
    state.counters["gpuSetupMs"] = cost.gpuSetupMilliseconds;
}
BENCHMARK(BM_RendererStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
