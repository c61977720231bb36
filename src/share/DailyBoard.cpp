/*
 * Turns a date into a board through a fixed chain: the date gives a weekday, the weekday a recipe,
 * and the date's digits the first seed. DailyMaker walks the seeds upwards from there, one
 * candidate per call, and keeps its counts between calls; provenDaily decides whether a candidate
 * stays. dailyBoard is the same walk run to its end in one go. The calendar arithmetic uses
 * integers alone, and parseDate is the gate that keeps impossible dates out of it.
 */
#include "share/DailyBoard.h"

#include <array>
#include <ctime>
#include <stdexcept>

#include "model/EndingSearch.h"
#include "model/Explorer.h"
#include "model/Level.h"

namespace share {
namespace {

constexpr std::string_view kDailyPrefix = "daily-";

bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table unchecked; parseDate tests that range
    // before it calls this.
    return month == 2 && leapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Days since 1970-01-01 of a date, and back (H. Hinnant's civil calendar algorithms, on
// integers only).
std::int64_t daysOf(const Date& date) {
    // Years are counted from March, so that a leap day falls at the very end of one. January and
    // February therefore belong to the year before: 1970-01-01 is worked out in 1969.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t m = date.month;
    // Months run from March as 0, and (153 * m + 2) / 5 gives the days before each: 0, 31, 61, 92.
    // January is 10, so 1970-01-01 gets 306, and the sum below comes to 584388 + 135080 - 719468 =
    // 0.
    const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Date dateOfDays(std::int64_t days) {
    days += 719468;
    // Division truncates towards zero, so a negative count is first shifted to land in the era
    // below.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365. Day 1460, the leap day closing the fourth
    // year, becomes 1459 and stays in year 3, where a plain division would already say 4.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return Date{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Whether the model proves the candidate to be a daily board: searched to the end, it can
// end in a par within the range, and no position it reaches is a dead end. Most candidates
// fail on their par, which a search for the shortest ending finds after the positions up to
// that many swipes only; the whole search, for dead ends, is made for the others alone.
std::optional<model::Exploration> provenDaily(const LevelDescription& candidate,
                                              const DailyRecipe& recipe, std::size_t& positions) {
    // Both searches add to `positions`, for rejected candidates too, so the total shows the work
    // of the whole day.
    const model::Level level(candidate);
    model::EndingSearch shortest(level.shape(), level.colourCount(),
                                 model::arrangementOf(level.shape(), level.start()), false,
                                 recipe.settings.limits);
    shortest.advance();
    positions += shortest.positions();
    const std::optional<std::vector<Direction>>& way = shortest.result().swipes;
    const auto inRange = [&](std::size_t par) {
        return par >= static_cast<std::size_t>(recipe.fewestSwipes) &&
               par <= static_cast<std::size_t>(recipe.mostSwipes);
    };
    if (!way || !inRange(way->size())) return std::nullopt;
    model::Exploration x = model::explore(level, recipe.settings.limits);
    positions += x.positions;
    // The search must be complete before its count of dead ends proves anything, and canEnd() is
    // asked before the shortest ending is read.
    if (!x.complete() || !x.canEnd() || x.deadEnds != 0 || !inRange(x.shortestEnding->size()))
        return std::nullopt;
    return x;
}

}  // namespace

std::optional<Date> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Digits alone pass, so a sign or a space is refused, and at most four of them cannot overflow
    // an int.
    const auto number = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const std::optional<int> year = number(0, 4);
    const std::optional<int> month = number(5, 2);
    const std::optional<int> day = number(8, 2);
    // The order matters: the month is known to be valid before daysInMonth looks it up. 2026-02-29
    // fails here, since that month has 28 days.
    if (!year || !month || !day || *year < 1970 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month))
        return std::nullopt;
    return Date{*year, *month, *day};
}

std::string dateText(const Date& date) {
    return std::to_string(date.year) + "-" + twoDigits(date.month) + "-" + twoDigits(date.day);
}

Date utcDateOf(std::int64_t unixSeconds) {
    // Rounds down, also before 1970: second -1 gives -(86400 / 86400) = -1, which is 1969-12-31,
    // where plain division would give day 0.
    const std::int64_t days =
        unixSeconds >= 0 ? unixSeconds / 86400 : -((-unixSeconds + 86399) / 86400);
    return dateOfDays(days);
}

Date utcToday() {
    return utcDateOf(static_cast<std::int64_t>(std::time(nullptr)));
}

int weekdayOf(const Date& date) {
    // 1970-01-01 was a Thursday (3, counting Monday as 0).
    const std::int64_t days = daysOf(date);
    // The remainder of a negative count is negative, hence the added 7: day -1 gives (-1 + 7 + 3)
    // % 7 = 2, a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

std::string_view weekdayName(const Date& date) {
    constexpr std::array<std::string_view, 7> kNames{"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                     "Friday", "Saturday", "Sunday"};
    return kNames[static_cast<std::size_t>(weekdayOf(date))];
}

DailyRecipe dailyRecipe(int weekday) {
    struct Step {
        int side, colours, obstacles, fewest, most;
    };
    // Monday's is a warm-up; each day adds a little: a colour, a larger board, obstacles, a
    // longer way. The positions' bound keeps every candidate's proof quick in the page.
    constexpr std::array<Step, 7> kWeek{{
        {5, 2, 2, 3, 4},
        {5, 3, 3, 4, 5},
        {6, 3, 4, 5, 6},
        {6, 3, 5, 6, 7},
        {7, 3, 6, 6, 8},
        {7, 3, 7, 7, 9},
        {7, 3, 8, 8, 11},
    }};
    // at() throws std::out_of_range for a weekday outside 0 to 6; a negative one becomes a huge
    // index and throws as well.
    const Step& step = kWeek.at(static_cast<std::size_t>(weekday));
    DailyRecipe recipe;
    recipe.settings.width = step.side;
    recipe.settings.height = step.side;
    recipe.settings.colours = step.colours;
    recipe.settings.obstacles = step.obstacles;
    recipe.settings.par = step.fewest;
    recipe.settings.limits = model::SearchLimits{100'000, 0.0};
    recipe.fewestSwipes = step.fewest;
    recipe.mostSwipes = step.most;
    return recipe;
}

std::string dailyFileName(const Date& date) {
    return std::string(kDailyPrefix) + dateText(date);
}

// The prefix must stand at the start and the rest must be exactly one real date, so
// "daily-2026-02-30" or a name with a further suffix is no daily board.
bool isDailyFileName(std::string_view fileName) {
    return fileName.rfind(kDailyPrefix, 0) == 0 &&
           parseDate(fileName.substr(kDailyPrefix.size())).has_value();
}

// The recipe is read from the date, and the seed is widened to 64 bits before the multiplication,
// as 20261225000 does not fit in 32. With fewer tries than 1000, the seeds of two days never meet.
DailyMaker::DailyMaker(const Date& date)
    : date_(date),
      recipe_(dailyRecipe(weekdayOf(date))),
      firstSeed_(static_cast<std::uint64_t>(date.year * 10000 + date.month * 100 + date.day) *
                 1000) {}

// Once a board is kept, further calls return true and make nothing, so `made_` is not used again
// after it has been moved from.
bool DailyMaker::tryNext() {
    if (board_) return true;
    if (made_.tries >= kDailyTries)
        throw std::runtime_error("no daily board for " + dateText(date_) + ": none of " +
                                 std::to_string(kDailyTries) + " candidates passed");
    LevelDescription candidate = model::candidateBoard(
        recipe_.settings, firstSeed_ + static_cast<std::uint64_t>(made_.tries));
    // Counted after the seed is taken, so the first candidate uses firstSeed_ itself, and before
    // the proof, so a failed one counts too.
    ++made_.tries;
    const std::optional<model::Exploration> x = provenDaily(candidate, recipe_, made_.positions);
    if (!x) return false;
    candidate.name = "Daily " + dateText(date_);
    candidate.source = dailyFileName(date_);
    candidate.solution = swipeString(*x->shortestEnding);
    candidate.par = static_cast<std::int32_t>(x->shortestEnding->size());
    made_.level = std::move(candidate);
    board_ = std::move(made_);
    return true;
}

// Ends with a board or with tryNext's exception; the board is copied out because the maker dies
// here.
DailyBoard dailyBoard(const Date& date) {
    DailyMaker maker(date);
    while (!maker.tryNext()) {
    }
    return *maker.board();
}

}  // namespace share
