// The daily board's making (share/DailyBoard.h), which the page runs when the player taps
// Daily: the candidates tried until one is proven, for each weekday's recipe. Each run makes
// the boards of eight weeks' days of that weekday (from Monday 2026-01-05), one after the
// other, so that the mean covers easy and hard days; "tries" and "positions" are per board.
// The slowest single day of a year is what `skystack daily --date` shows with `time`.

#include <benchmark/benchmark.h>

#include "share/DailyBoard.h"

namespace {

constexpr std::int64_t kFirstMonday = 20458;  // 2026-01-05, in days since 1970-01-01
constexpr int kWeeks = 8;

void DailyBoardOfWeekday(benchmark::State& state) {
    const auto weekday = static_cast<std::int64_t>(state.range(0));
    double tries = 0;
    double positions = 0;
    for (auto _ : state) {
        for (int week = 0; week < kWeeks; ++week) {
            const share::Date date = share::utcDateOf((kFirstMonday + week * 7 + weekday) * 86400);
            const share::DailyBoard board = share::dailyBoard(date);
            tries += board.tries;
            positions += static_cast<double>(board.positions);
            benchmark::DoNotOptimize(board.level.par);
        }
    }
    const double boards = static_cast<double>(state.iterations()) * kWeeks;
    state.counters["tries"] = tries / boards;
    state.counters["positions"] = positions / boards;
    state.counters["s/board"] =
        benchmark::Counter(boards, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(
        std::string(share::weekdayName(share::utcDateOf((kFirstMonday + weekday) * 86400))));
}
BENCHMARK(DailyBoardOfWeekday)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

}  // namespace
