// What a move costs on the largest boards, to choose the level file's limits by: a move's
// slowest frame must stay well under one frame of a 60 Hz screen (16.7 ms). Boards are
// square; up to the limit (16) and beyond it, to show how the cost grows.
//
//   BM_LargeBoardSwipe      the resolution of one swipe, every cell built
//   BM_LargeBoardMoveFrame  the slowest frame of one whole move, from the swipe to rest
//   BM_LargeBoardEnding     the frame in which the board ends and probes every cell
//   BM_LargeBoardStart      a board's start, which probes the cell under every building
//   BM_LargeBoardLastSwipeFrame  the frame in which a board of many colours ends
//   BM_LargestLegalBoard*   16 x 16, every cell a tower of 8 floors of level 999, 8 colours

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "board/Grid.h"
#include "format/LevelFile.h"
#include "host/Rest.h"
#include "host/Stage.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "turn/CommandHandler.h"
#include "turn/MoveBuildingsCommand.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLetters = "rbgypocw";

struct BoardShape {
    int side = 16;
    int floors = 1;         // of every tower
    int level = 1;          // of every floor
    int colours = 4;        // drawn at random
    bool everyCell = true;  // else every other cell
};

// A board whose first `count` cells hold one building each, every one of its own colour:
// the first swipe ends it, and every one of their plain moves runs the ending.
LevelDescription distinctColours(int side, int count) {
    LevelDescription level;
    level.source = "bench";
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int c = 0; c < count; ++c) {
        const float shade = static_cast<float>(c) / static_cast<float>(count);
        level.palette[letters[static_cast<std::size_t>(c)]] = {shade, 1.0f - shade, 0.5f, 1.0f};
    }
    for (int x = 0; x < side; ++x) {
        std::vector<CellSpec> row(static_cast<std::size_t>(side));
        for (int y = 0; y < side; ++y) {
            const int index = x * side + y;
            if (index >= count) continue;
            row[static_cast<std::size_t>(y)].kind = CellSpec::Kind::Building;
            row[static_cast<std::size_t>(y)].floors = {
                {letters[static_cast<std::size_t>(index)], 1}};
        }
        level.rows.push_back(std::move(row));
    }
    level.endingObjects = std::vector<std::string>{"decoration"};
    return level;
}

// Laid out in code: the level reader refuses boards beyond its limits.
LevelDescription levelOf(const BoardShape& shape, std::uint64_t seed) {
    platform::Random random(seed);
    LevelDescription level;
    level.source = "bench";
    const platform::Color colours[] = {
        {0.9f, 0.2f, 0.2f, 1}, {0.1f, 0.5f, 0.9f, 1}, {0.3f, 0.6f, 0.3f, 1}, {1.0f, 0.8f, 0.2f, 1},
        {0.6f, 0.1f, 0.7f, 1}, {1.0f, 0.5f, 0.0f, 1}, {0.1f, 0.8f, 0.8f, 1}, {0.9f, 0.9f, 0.9f, 1}};
    for (int c = 0; c < shape.colours; ++c)
        level.palette[kLetters[c]] = colours[c];
    for (int x = 0; x < shape.side; ++x) {
        std::vector<CellSpec> row;
        for (int y = 0; y < shape.side; ++y) {
            CellSpec cell;
            if (shape.everyCell || (x + y) % 2 == 0) {
                cell.kind = CellSpec::Kind::Building;
                for (int f = 0; f < shape.floors; ++f)
                    cell.floors.push_back({kLetters[random.range(0, shape.colours)], shape.level});
            }
            row.push_back(cell);
        }
        level.rows.push_back(std::move(row));
    }
    level.endingObjects = std::vector<std::string>{"decoration"};
    return level;
}

// A board on a stage of its own (host/Stage.h), without notices and dust, laid out afresh
// for every measurement.
class Stage {
public:
    explicit Stage(const BoardShape& shape) : Stage(levelOf(shape, 42)) {}
    explicit Stage(LevelDescription level) : stage_(std::move(level), options()) {}

    platform::World& world() { return stage_.world(); }

    // A board as built from its template, not yet started.
    Grid& freshBoard() {
        world().tweens().killAll();
        world().runFrame(kFrame);  // the queue lets go of the killed moves
        return stage_.lay(stage_.level().rows);
    }

    Grid& startedBoard() {
        Grid& grid = freshBoard();
        grid.Initialize();
        return grid;
    }

    bool resting() { return host::atRest(world()); }

private:
    static host::StageOptions options() {
        host::StageOptions options;
        options.effects = false;
        options.initialize = false;
        return options;
    }

    host::Stage stage_;
};

// The game's info log (cell probes, points) would be measured too; it goes nowhere here.
class QuietLog {
public:
    QuietLog() : previous_(platform::Log::setSink([](platform::LogLevel, std::string_view) {})) {}
    ~QuietLog() { platform::Log::setSink(previous_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    platform::Log::Sink previous_;
};

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void label(benchmark::State& state, const BoardShape& shape) {
    state.SetLabel(std::to_string(shape.side) + "x" + std::to_string(shape.side) +
                   (shape.floors > 1 ? ", towers of " + std::to_string(shape.floors) : ""));
}

void BM_LargeBoardSwipe(benchmark::State& state) {
    const QuietLog quiet;
    const BoardShape shape{static_cast<int>(state.range(0))};
    Stage stage(shape);
    for (auto _ : state) {
        state.PauseTiming();
        Grid& grid = stage.startedBoard();
        state.ResumeTiming();
        grid.MoveBuildingsToRight();
    }
    label(state, shape);
}
BENCHMARK(BM_LargeBoardSwipe)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

// The slowest frame of a whole move: the swipe is resolved in the first one, the landings,
// copies and notices come in later ones, and the merge check after every plain move.
void slowestFrameOfAMove(benchmark::State& state, Stage& stage) {
    double slowestEver = 0;
    for (auto _ : state) {
        Grid& grid = stage.startedBoard();
        CommandHandler::Instance().ExecuteCommand(
            std::make_unique<MoveBuildingsCommand>(Direction::Right, &grid));
        double slowest = 0;
        for (int frame = 0; frame < 60 * 60 && !(frame > 1 && stage.resting()); ++frame)
            slowest = std::max(slowest, secondsOf([&] { stage.world().runFrame(kFrame); }));
        state.SetIterationTime(slowest);
        slowestEver = std::max(slowestEver, slowest);
    }
    state.counters["slowest_ms"] = slowestEver * 1000;
}

void BM_LargeBoardMoveFrame(benchmark::State& state) {
    const QuietLog quiet;
    const BoardShape shape{static_cast<int>(state.range(0))};
    Stage stage(shape);
    slowestFrameOfAMove(state, stage);
    label(state, shape);
}
BENCHMARK(BM_LargeBoardMoveFrame)
    ->Arg(8)
    ->Arg(16)
    ->Arg(24)
    ->Arg(32)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// One run of the ending: it probes every walkable cell for a building. Every plain move of
// the last swipe runs it once more (a frame may hold several).
void BM_LargeBoardEnding(benchmark::State& state) {
    const QuietLog quiet;
    const BoardShape shape{static_cast<int>(state.range(0)), 1, 1, 1, false};
    Stage stage(shape);
    for (auto _ : state) {
        state.PauseTiming();
        Grid& grid = stage.startedBoard();
        state.ResumeTiming();
        grid.MakeItEnd();
    }
    label(state, shape);
}
BENCHMARK(BM_LargeBoardEnding)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

// A board's start, from a fresh board each time.
void boardStart(benchmark::State& state, const BoardShape& shape) {
    const QuietLog quiet;
    Stage stage(shape);
    for (auto _ : state) {
        state.PauseTiming();
        Grid& grid = stage.freshBoard();
        state.ResumeTiming();
        grid.Initialize();
    }
    label(state, shape);
}

void BM_LargeBoardStart(benchmark::State& state) {
    boardStart(state, BoardShape{static_cast<int>(state.range(0))});
}
BENCHMARK(BM_LargeBoardStart)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

const BoardShape kLargestLegal{static_cast<int>(kMaxBoardSide), static_cast<int>(kMaxTowerFloors),
                               kMaxFloorLevel, static_cast<int>(kMaxColours), true};

void BM_LargestLegalBoardMoveFrame(benchmark::State& state) {
    const QuietLog quiet;
    Stage stage(kLargestLegal);
    slowestFrameOfAMove(state, stage);
    label(state, kLargestLegal);
}

// The last swipe of a 16 x 16 board with as many colours as buildings: every plain move
// ends the board once more, in the same frame, and grows its decorations on every empty
// cell. The palette's limit (8) keeps it well within a frame; 16 and 52 (every letter) show
// why there is one.
void BM_LargeBoardLastSwipeFrame(benchmark::State& state) {
    const QuietLog quiet;
    const int count = static_cast<int>(state.range(0));
    Stage stage(distinctColours(static_cast<int>(kMaxBoardSide), count));
    slowestFrameOfAMove(state, stage);
    state.SetLabel("16x16, " + std::to_string(count) + " buildings of " + std::to_string(count) +
                   " colours");
}
BENCHMARK(BM_LargeBoardLastSwipeFrame)
    ->Arg(static_cast<int>(kMaxColours))
    ->Arg(16)
    ->Arg(52)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestLegalBoardMoveFrame)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_LargestLegalBoardStart(benchmark::State& state) {
    boardStart(state, kLargestLegal);
}
BENCHMARK(BM_LargestLegalBoardStart)->Unit(benchmark::kMillisecond);

}  // namespace
