/*
 * Makes the board of one UTC date, times the making, and writes it as level file text to a file or
 * to `out`. The summary goes to `err`, so that standard output carries nothing but the level file
 * and can be redirected.
 */
#include "app/DailyCommand.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "format/LevelFileWriter.h"
#include "share/DailyBoard.h"

namespace {

struct Options {
    std::optional<share::Date> date;
    std::optional<std::filesystem::path> out;
};

OptionParser optionsOf(Options& o) {
    // The handlers keep a reference to `o`, so it must outlive the returned parser.
    OptionParser parser("daily");
    parser
        .value("--date", "YYYY-MM-DD", "the UTC date whose board to write (default: today's)",
               [&o](const std::string& text) {
                   // A text that is no date is refused while the options are read, before a board
                   // is made.
                   o.date = share::parseDate(text);
                   if (!o.date)
                       throw UsageError("--date: \"" + text +
                                        "\" is not a date such as 2026-12-25 (from 1970 on)");
               })
        .value("--out", "FILE", "the level file to write (default: standard output)",
               [&o](const std::string& text) { o.out = pathValue("--out", text); });
    return parser;
}

}  // namespace

int runDailyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    const OptionParser parser = optionsOf(o);
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;
    // Today's date is read once, so the board and the summary name the same day even when midnight
    // UTC passes during the run.
    const share::Date date = o.date.value_or(share::utcToday());
    const auto start = std::chrono::steady_clock::now();
    share::DailyBoard daily;
    try {
        daily = share::dailyBoard(date);
    } catch (const std::runtime_error& e) {
        err << "skystack daily: " << e.what() << '\n';
        return 1;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::string text = levelFileText(daily.level);
    if (o.out) {
        std::ofstream file(*o.out);
        file << text;
        // This also catches a file that could not be opened: the stream has failed by then and the
        // write does nothing.
        if (!file) {
            err << "skystack daily: " << o.out->string() << ": cannot write the file\n";
            return 2;
        }
    } else {
        out << text;
    }
    // The par is read without a test, so dailyBoard must have set it. Adding 0.5 before the cast
    // rounds the time: 12.6 ms becomes 13.1 and prints as 13.
    err << "skystack daily: " << share::dateText(date) << " (" << share::weekdayName(date)
        << "): " << daily.level.width() << "x" << daily.level.height() << ", par "
        << *daily.level.par << ", the " << daily.tries
        << (daily.tries == 1   ? "st"
            : daily.tries == 2 ? "nd"
            : daily.tries == 3 ? "rd"
                               : "th")
        << " candidate; " << daily.positions << " positions searched in "
        << static_cast<long long>(ms + 0.5) << " ms\n";
    return 0;
}
