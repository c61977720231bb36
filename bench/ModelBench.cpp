// The rules model's costs: one swipe on the full rules beside the same slide and stack on a
// plain array (bench/PlainSwipe.h), one swipe on a search position, and `skystack check` and
// `skystack solve` on the hardest shipped levels. Boards are square, half of their cells built
// (bench/HalfBuiltLevel.h).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>

#include "HalfBuiltLevel.h"
#include "PlainSwipe.h"
#include "format/LevelFile.h"
#include "model/Arrangement.h"
#include "model/Explorer.h"
#include "model/Level.h"
#include "model/PositionTable.h"
#include "model/Rules.h"
#include "model/Solver.h"

namespace {

LevelDescription halfBuilt(int side, std::uint64_t seed) {
    return parseLevelText(halfBuiltLevelText(side, seed), "bench.json");
}

// One swipe on the full rules: towers, levels, double stacks, the score in the game's
// order of notices, and the ending. Each iteration swipes the start position afresh into
// a board whose storage is reused, one direction after another.
void BM_ModelSwipe(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const model::Level level(halfBuilt(side, 42));
    model::Rules rules(level.shape());
    model::Board to;
    std::size_t turn = 0;
    for (auto _ : state) {
        rules.swipe(level.start(), kDirections[turn++ % 4], to);
        benchmark::DoNotOptimize(to.score());
    }
    state.SetLabel(std::to_string(side) + "x" + std::to_string(side) + ", " +
                   std::to_string(level.start().buildingCount()) + " buildings");
}
BENCHMARK(BM_ModelSwipe)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kNanosecond);

// Whether the plain loop leads where the model does, so that both do the same work.
bool plainAgrees(const model::Level& level, Direction direction) {
    model::Rules rules(level.shape());
    const PlainBoard expected = plainBoardOf(level, rules.swipe(level.start(), direction));
    PlainBoard plain = plainBoardOf(level, level.start());
    plainSwipe(plainBoardOf(level, level.start()), direction, plain);
    return plain.cells == expected.cells && plain.score == expected.score;
}

// The yardstick of BM_ModelSwipe: the same boards and swipes on a plain array.
void BM_PlainSwipe(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const model::Level level(halfBuilt(side, 42));
    for (const Direction d : kDirections) {
        if (!plainAgrees(level, d)) {
            state.SkipWithError("the plain swipe does not lead where the model does");
            return;
        }
    }
    const PlainBoard from = plainBoardOf(level, level.start());
    PlainBoard to = from;
    std::size_t turn = 0;
    for (auto _ : state) {
        plainSwipe(from, kDirections[turn++ % 4], to);
        benchmark::DoNotOptimize(to.score);
    }
    state.SetLabel(std::to_string(side) + "x" + std::to_string(side));
}
BENCHMARK(BM_PlainSwipe)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kNanosecond);

// One step of a search: the swipe of an arrangement, its merge check, packing it into its
// key and looking that up among the positions already seen.
void BM_SearchStep(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const model::Level level(halfBuilt(side, 42));
    const model::ArrangementRules rules(level.shape(), level.colourCount());
    const model::Arrangement from = model::arrangementOf(level.shape(), level.start());
    model::Arrangement to(from.size());
    std::vector<std::uint8_t> key(rules.keyBytes());
    model::PositionTable seen(rules.keyBytes());
    std::size_t turn = 0;
    for (auto _ : state) {
        rules.swipe(from.data(), kDirections[turn++ % 4], to.data());
        const bool merges = rules.canMerge(to.data());
        rules.pack(to.data(), key.data());
        benchmark::DoNotOptimize(seen.insert(key).id + merges);
    }
    state.SetLabel(std::to_string(side) + "x" + std::to_string(side));
}
BENCHMARK(BM_SearchStep)->Arg(8)->Unit(benchmark::kNanosecond);

// The shipped level on which `cost` is the largest, with its file's name.
template <typename Cost>
std::pair<model::Level, std::string> costliestShippedLevel(Cost cost) {
    std::pair<model::Level, std::string> costliest;
    std::size_t most = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(SKYSTACK_CONTENT_DIR) / "levels")) {
        if (entry.path().extension() != ".json") continue;
        const model::Level level(readLevelFile(entry.path()));
        const std::size_t spent = cost(level);
        if (spent > most) {
            most = spent;
            costliest = {level, entry.path().filename().string()};
        }
    }
    return costliest;
}

// `skystack check`'s search on the shipped level with the most positions to visit.
void BM_CheckHardestShippedLevel(benchmark::State& state) {
    const auto [hardest, name] = costliestShippedLevel(
        [](const model::Level& level) { return model::explore(level).positions; });
    model::Exploration x;
    for (auto _ : state) {
        x = model::explore(hardest);
        benchmark::DoNotOptimize(x.positions);
    }
    state.SetLabel(name);
    state.counters["positions"] = static_cast<double>(x.positions);
    state.counters["par"] = x.shortestEnding ? static_cast<double>(x.shortestEnding->size()) : 0;
}
BENCHMARK(BM_CheckHardestShippedLevel)->Unit(benchmark::kMillisecond);

// `skystack solve`'s search, on the full rules, on the shipped level where it plays the most
// swipes.
void BM_SolveHardestShippedLevel(benchmark::State& state) {
    const auto [hardest, name] = costliestShippedLevel(
        [](const model::Level& level) { return model::solve(level, {}, 0).movesPlayed; });
    model::SolveResult result;
    for (auto _ : state) {
        result = model::solve(hardest, {}, 0);
        benchmark::DoNotOptimize(result.movesPlayed);
    }
    state.SetLabel(name);
    state.counters["swipes"] = static_cast<double>(result.movesPlayed);
    state.counters["solutions"] = static_cast<double>(result.solutions.size());
}
BENCHMARK(BM_SolveHardestShippedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
