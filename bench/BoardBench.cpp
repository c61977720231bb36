// The board's own costs: resolving one swipe, and one engine frame while a big move
// animates. Boards are square, half of their cells built, in four colours.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "HalfBuiltLevel.h"
#include "board/Grid.h"
#include "format/LevelFile.h"
#include "host/Stage.h"
#include "platform/World.h"
#include "platform/tween/TweenSystem.h"

namespace {

// The board of a seeded level on a stage of its own, laid out afresh for every move.
struct Game {
    explicit Game(int side) : stage(parseLevelText(halfBuiltLevelText(side, 42), "bench.json")) {}
    Grid& freshBoard() { return stage.lay(stage.level().rows); }

    host::Stage stage;
    platform::World& world = stage.world();
};

// One swipe's resolution: the scan of every line and all of its state changes (the
// motions it starts are made, not played).
void BM_SwipeResolution(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        game.world.tweens().killAll();
        game.world.runFrame(1.0f / 60.0f);  // an idle frame: the queue lets go of the killed moves
        Grid& grid = game.freshBoard();
        state.ResumeTiming();
        grid.MoveBuildingsToRight();
        benchmark::DoNotOptimize(grid.Buildings().size());
    }
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(0)));
}
BENCHMARK(BM_SwipeResolution)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMicrosecond);

// One engine frame at the busiest moment of a move on the 8x8 board: every building
// and floor sliding or jumping, notices and dust in the air.
void BM_FrameDuringMove(benchmark::State& state) {
    Game game(8);
    constexpr float kFrame = 1.0f / 60.0f;
    const auto startMove = [&game]() -> Grid& {
        game.world.tweens().killAll();
        game.world.runFrame(kFrame);  // an idle frame: the queue lets go of the killed moves
        Grid& grid = game.freshBoard();
        grid.MoveBuildingsToRight();
        return grid;
    };
    // Find the frame with the most tweens at work: slides, jumps, wobbles, notices.
    startMove();
    int busiestFrame = 0;
    std::size_t mostTweens = 0;
    for (int frame = 0; frame < 240; ++frame) {
        if (game.world.tweens().playingCount() > mostTweens) {
            mostTweens = game.world.tweens().playingCount();
            busiestFrame = frame;
        }
        game.world.runFrame(kFrame);
    }
    for (auto _ : state) {
        state.PauseTiming();
        startMove();
        for (int i = 0; i < busiestFrame; ++i)
            game.world.runFrame(kFrame);
        state.ResumeTiming();
        game.world.runFrame(kFrame);
    }
    state.counters["tweens"] = static_cast<double>(mostTweens);
    state.counters["frame"] = busiestFrame;
    state.counters["objects"] = static_cast<double>(game.world.objectCount());
}
BENCHMARK(BM_FrameDuringMove)->Unit(benchmark::kMicrosecond);

// `skystack sim` of a 20-swipe game, as a whole process.
void BM_SimProcess(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "skystack-bench-level.json";
    std::ofstream(file) << halfBuiltLevelText(6, 7);
    const std::string command = std::string("'") + SKYSTACK_BINARY + "' sim '" + file.string() +
                                "' --swipes RDLURDLURDLURDLURDLU >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("skystack sim failed");
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_SimProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
