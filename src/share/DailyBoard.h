#pragma once

// The daily board: one board for each day, the same for every player on every platform,
// build and machine, made by the generator (model/Generator.h) from the UTC date alone, so
// that the page makes it offline as the desktop does.
//
// The rule (docs/board-links.md has it in full):
// - The day's recipe follows its weekday, a little harder from Monday to Sunday: a larger
//   board, more colours and obstacles, a higher par (dailyRecipe).
// - Candidate k of the day (k = 0, 1, ...) is the generator's candidate of the seed
//   yyyymmdd * 1000 + k (20261225000 for the first of 25 December 2026). The generator
//   draws from platform::Random (xoshiro256** with our own range reduction) and never
//   from the standard library's distributions, whose output differs between libraries.
// - The first candidate that the rules model proves is kept: searched to its end within
//   the recipe's bound on positions (no time limit, which would differ between machines),
//   it can end, its par lies in the recipe's range, and no position it reaches is a dead
//   end. Its par and one shortest ending are recorded.
// - At most kDailyTries candidates are tried; a day whose candidates all fail would have no
//   board. None does: from 2026 to 2035 no day needed more than 46 (`skystack daily` over
//   every date). A test pins the boards of a week, so that a change of the generator that
//   would change every player's board fails it on purpose.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "format/LevelFile.h"
#include "model/Generator.h"

namespace share {

struct Date {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    friend bool operator==(const Date&, const Date&) = default;
};

// "2026-12-25": four digits, two, two, a day that exists (from 1970 to 9999); none otherwise.
std::optional<Date> parseDate(std::string_view text);
// "2026-12-25".
std::string dateText(const Date& date);
// The UTC date of a moment given as seconds since 1970-01-01 00:00 UTC.
Date utcDateOf(std::int64_t unixSeconds);
// The UTC date now, from the system's clock.
Date utcToday();
// 0 for Monday ... 6 for Sunday.
int weekdayOf(const Date& date);
// "Friday".
std::string_view weekdayName(const Date& date);

inline constexpr int kDailyTries = 200;

struct DailyRecipe {
    model::GeneratorSettings settings;  // its par is not used: the range below is
    int fewestSwipes = 1;               // the par's range, both ends included
    int mostSwipes = 1;
};
// The recipe of a weekday (0 Monday ... 6 Sunday).
DailyRecipe dailyRecipe(int weekday);

struct DailyBoard {
    LevelDescription level;     // named "Daily 2026-12-25", its source "daily-2026-12-25"
    int tries = 0;              // candidates made, the kept one included
    std::size_t positions = 0;  // positions searched over every candidate
};
// The board of the day. Throws std::runtime_error when no candidate passes.
DailyBoard dailyBoard(const Date& date);

// The same board made a candidate at a time, for a host that makes it between its frames:
// on Sundays a board takes up to some fifty candidates (about 0.7 s in the page on this
// machine for 2026-12-27, and up to 1.7 s natively on the slowest day of ten years), most of
// them a few milliseconds, the slowest of the Sundays of 2026 and 2027 160 ms.
class DailyMaker {
public:
    explicit DailyMaker(const Date& date);
    // Tries the next candidate; answers whether the board is made. Throws std::runtime_error
    // once kDailyTries candidates have failed.
    bool tryNext();
    const DailyBoard* board() const { return board_ ? &*board_ : nullptr; }
    const Date& date() const { return date_; }

private:
    Date date_;
    DailyRecipe recipe_;
    std::uint64_t firstSeed_;
    DailyBoard made_;  // the candidates tried so far
    std::optional<DailyBoard> board_;
};

// The name of the level's file and of its best ("daily-2026-12-25"), and whether a level is
// a daily board (by that name).
std::string dailyFileName(const Date& date);
bool isDailyFileName(std::string_view fileName);

}  // namespace share
