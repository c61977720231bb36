// The search that catches dead ends and gives hints while a level is played, as the hosts run
// it: a slice of at most 2 ms per frame (host::kFramePace). Measured on the shipped position
// whose search stores the most positions, of those a player meets on the way of a level's
// recorded solution or one swipe off it (dead ends among them): its longest slice (what a
// frame pays at most) and its total time (how long after a swipe the verdict comes).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "format/LevelFile.h"
#include "host/BoardSearch.h"
#include "model/EndingSearch.h"
#include "model/Level.h"
#include "model/Rules.h"

namespace {

struct Position {
    std::string name;
    model::Level level;
    model::Arrangement spots;
    std::size_t positions = 0;
};

std::size_t positionsSearched(const model::Level& level, const model::Arrangement& spots) {
    model::EndingSearch search(level.shape(), level.colourCount(), spots, false,
                               host::kFramePace.limits);
    search.advance();
    return search.positions();
}

// Every position on the way of each shipped level's recorded solution, and one swipe off it.
Position hardestShippedPosition() {
    Position hardest;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(SKYSTACK_CONTENT_DIR) / "levels")) {
        if (entry.path().extension() != ".json") continue;
        const LevelDescription file = readLevelFile(entry.path());
        const model::Level level(file);
        const std::string name = entry.path().filename().string();
        model::Rules rules(level.shape());
        const auto consider = [&](const std::string& where, const model::Board& board) {
            if (board.ended()) return;
            const model::Arrangement spots = model::arrangementOf(level.shape(), board);
            const std::size_t positions = positionsSearched(level, spots);
            if (positions > hardest.positions)
                hardest = {name + " " + where, level, spots, positions};
        };
        const std::vector<Direction> way =
            file.solution ? parseSwipes(*file.solution).value_or(std::vector<Direction>{})
                          : std::vector<Direction>{};
        model::Board board = level.start();
        std::string played;
        for (std::size_t i = 0; i <= way.size(); ++i) {
            consider(played.empty() ? "at its start" : "after " + played, board);
            for (const Direction d : kDirections)
                consider("after " + played + letterOf(d), rules.swipe(board, d));
            if (i == way.size()) break;
            board = rules.swipe(board, way[i]);
            played += letterOf(way[i]);
        }
    }
    return hardest;
}

void BM_LiveSearchOfTheHardestShippedPosition(benchmark::State& state) {
    static const Position hardest = hardestShippedPosition();
    double longest = 0.0, total = 0.0;
    std::size_t slices = 0, searches = 0;
    for (auto _ : state) {
        model::EndingSearch search(hardest.level.shape(), hardest.level.colourCount(),
                                   hardest.spots, false, host::kFramePace.limits);
        slices = 1;
        while (!search.advance(host::kFramePace.slice))
            ++slices;
        longest = std::max(longest, search.longestSliceSeconds());
        total += search.seconds();
        ++searches;
        benchmark::DoNotOptimize(search.result().swipes);
    }
    state.SetLabel(hardest.name);
    state.counters["positions"] = static_cast<double>(hardest.positions);
    state.counters["slices"] = static_cast<double>(slices);
    state.counters["longestSliceMs"] = longest * 1000.0;  // over every run
    state.counters["searchMs"] = searches ? total * 1000.0 / static_cast<double>(searches) : 0.0;
}
BENCHMARK(BM_LiveSearchOfTheHardestShippedPosition)->Unit(benchmark::kMillisecond);

}  // namespace
