/*
 * Pins down the daily board, from the date to the finished level. Dates are parsed, written and
 * counted first; then a fixed week of boards is generated and compared cell by cell, and each is
 * explored in full to prove its recorded par. The recipes of the seven weekdays are compared last.
 * The same date has to give the same board wherever it is made, which is why the expected rows are
 * written out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Explorer.h"
#include "model/Level.h"
#include "share/DailyBoard.h"

namespace {

using share::Date;

TEST(DailyBoard, ReadsWritesAndCountsDatesOnIntegersAlone) {
    struct Case {
        std::string text;
        std::optional<Date> date;
        std::string weekday;
    };
    // 2000 is a leap year because it is divisible by 400; 2100 is not, being divisible by 100 but
    // not by 400. The other refused texts are dates that do not exist, a day before 1970, a month
    // of one digit, wrong separators and a trailing space.
    for (const Case& c : std::vector<Case>{
             {"1970-01-01", Date{1970, 1, 1}, "Thursday"},
             {"2000-02-29", Date{2000, 2, 29}, "Tuesday"},
             {"2026-12-25", Date{2026, 12, 25}, "Friday"},
             {"2028-02-29", Date{2028, 2, 29}, "Tuesday"},
             {"9999-12-31", Date{9999, 12, 31}, "Friday"},
             {"2026-02-29", std::nullopt, ""},
             {"2100-02-29", std::nullopt, ""},
             {"2026-13-01", std::nullopt, ""},
             {"2026-04-31", std::nullopt, ""},
             {"1969-12-31", std::nullopt, ""},
             {"2026-1-05", std::nullopt, ""},
             {"2026/01/05", std::nullopt, ""},
             {"2026-01-05 ", std::nullopt, ""},
         }) {
        EXPECT_EQ(share::parseDate(c.text), c.date) << c.text;
        if (!c.date) continue;
        EXPECT_EQ(share::dateText(*c.date), c.text);
        EXPECT_EQ(share::weekdayName(*c.date), c.weekday) << c.text;
    }
    // Seconds since 1970 into UTC dates, across a leap day and on either side of midnight.
    EXPECT_EQ(share::utcDateOf(0), (Date{1970, 1, 1}));
    // One second before 1970 belongs to the day before, so the division into days has to round
    // down; rounding towards zero would give 1970-01-01. parseDate refuses this date, utcDateOf
    // does not.
    EXPECT_EQ(share::utcDateOf(-1), (Date{1969, 12, 31}));
    EXPECT_EQ(share::utcDateOf(951782400), (Date{2000, 2, 29}));
    EXPECT_EQ(share::utcDateOf(1798243199), (Date{2026, 12, 25}));
    EXPECT_EQ(share::utcDateOf(1798243200), (Date{2026, 12, 26}));
    EXPECT_TRUE(share::isDailyFileName("daily-2026-12-25"));
    // The shape is right but February has no 30th: the date within the name has to be real.
    EXPECT_FALSE(share::isDailyFileName("daily-2026-02-30"));
    EXPECT_FALSE(share::isDailyFileName("08-double-up"));
}

// Every player's board of these days. A change of the generator, the random generator or the
// daily rule that changes them changes every player's daily board: when that is meant, the
// boards here change with it, on purpose.
TEST(DailyBoard, TheBoardsOfAWeekStayAsEveryPlayerGotThem) {
    struct Pinned {
        std::string date;
        std::vector<std::string> rows;
        std::string solution;
    };
    // The boards grow from 5x5 on Monday to 6x6 on Wednesday and 7x7 on Friday.
    const std::vector<Pinned> week{
        {"2026-12-21",
         {". . . . #", ". . . . .", ". . r1 b1 .", "b1 . . . .", "# r1 . . ."},
         "RDR"},
        {"2026-12-22",
         {". r1 . . r1", ". # . # y1", "# . . y1 .", ". . . . .", "b1 . b1 b1 r1"},
         "RDLU"},
        {"2026-12-23",
         {"y1 . . . . y1", "# . r1 . . b1", "b1 y1 r1 . . .", "# . . . . #", ". . . . . .",
          ". . . # . ."},
         "URDLDR"},
        {"2026-12-24",
         {". . b1 b1 . .", ". . . . . #", ". . r1 . y1 .", "y1 . y1 # . .", "b1 . # . r1 .",
          "# . . # . ."},
         "RDRULU"},
        {"2026-12-25",
         {". . . r1 b1 . .", ". . . # . . .", "y1 . y1 . . . #", ". . . # # . .", ". r1 . . . b1 .",
          ". . . . b1 . #", "y1 . . . # . ."},
         "LDRDLUR"},
        {"2026-12-26",
         {". . r1 # . # .", "b1 . . . b1 # .", "# . . . r1 . #", "y1 . . . # . .", ". . b1 . . . .",
          ". . . # . . .", ". . y1 . . r1 ."},
         "DRDLDLU"},
        {"2026-12-27",
         {"y1 . . . . . r1", ". . . r1 . # .", ". . . b1 # . .", ". y1 # . . y1 .", "# . # # . . .",
          ". . # . . . b1", ". . # . . . ."},
         "ULULDLDRUR"},
    };
    for (const Pinned& pinned : week) {
        const Date date = *share::parseDate(pinned.date);
        const share::DailyBoard daily = share::dailyBoard(date);
        const model::Level level(daily.level);
        EXPECT_EQ(level.describe(level.start()), pinned.rows) << pinned.date;
        EXPECT_EQ(daily.level.solution, pinned.solution) << pinned.date;
        EXPECT_EQ(daily.level.name, "Daily " + pinned.date);
        EXPECT_EQ(daily.level.source, "daily-" + pinned.date);

        // What the file records, proven: its par, and no dead end anywhere.
        const model::Exploration x = model::explore(level);
        // Without a complete exploration, zero dead ends would only mean that none was met so far.
        // canEnd likewise has to hold before shortestEnding is dereferenced.
        ASSERT_TRUE(x.complete()) << pinned.date;
        EXPECT_EQ(x.deadEnds, 0U) << pinned.date;
        ASSERT_TRUE(x.canEnd()) << pinned.date;
        // Only the lengths are compared, since another ending may be just as short.
        EXPECT_EQ(x.shortestEnding->size(), pinned.solution.size()) << pinned.date;
        EXPECT_EQ(daily.level.par, static_cast<std::int32_t>(pinned.solution.size()));
    }
    // A little harder from Monday to Sunday: each day's recipe asks as much as the day's
    // before in everything, and more in something.
    for (int day = 1; day < 7; ++day) {
        const share::DailyRecipe before = share::dailyRecipe(day - 1);
        const share::DailyRecipe now = share::dailyRecipe(day);
        const auto asks = [](const share::DailyRecipe& r) {
            return std::vector<int>{r.settings.width, r.settings.colours, r.settings.obstacles,
                                    r.fewestSwipes, r.mostSwipes};
        };
        const std::vector<int> a = asks(before);
        const std::vector<int> b = asks(now);
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_GE(b[i], a[i]) << "day " << day << ", measure " << i;
        // With no measure allowed to fall, a difference means that at least one rose.
        EXPECT_NE(a, b) << "day " << day;
    }
}

}  // namespace
