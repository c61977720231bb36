/*
 * Replays the swipes given so far on the level, then searches for a shortest ending from the
 * position they reach and reports its first swipe. The text and the JSON report are built side by
 * side in each branch, and one of them is printed at the end. Search progress and errors go to
 * `err`, so `out` carries nothing but the answer or the usage.
 */
#include "app/HintCommand.h"

#include <nlohmann/json.hpp>

#include "app/JsonPrinter.h"
#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "app/SearchOptions.h"
#include "format/LevelFile.h"
#include "model/Arrangement.h"
#include "model/EndingSearch.h"
#include "model/Level.h"
#include "model/Rules.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr model::SearchLimits kDefaultLimits{2'000'000, 0.0};

}  // namespace

int runHintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string levelFile;
    std::vector<Direction> played;
    bool json = false;
    model::SearchLimits limits = kDefaultLimits;
    // The handlers below write into the locals above by reference, so those must be declared first
    // and outlive the parser.
    OptionParser parser("hint", "LEVEL_FILE");
    parser
        .operand("LEVEL_FILE", "the level to give a hint for",
                 [&levelFile](const std::string& file) {
                     if (!levelFile.empty()) throw UsageError("only one level file, please");
                     levelFile = file;
                 })
        .required("which level file?")
        .value("--swipes", "SWIPES",
               "the swipes played so far: R, L, U, D (spaces and commas are ignored)",
               [&played](const std::string& text) { played = swipeList("--swipes", text); })
        .flag("--json", "print the hint as JSON", [&json] { json = true; });
    addLimitOptions(parser, limits);
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;

    model::Level level;
    // Reading the file and building the Level share one try block: a file that does not read and a
    // description that Level refuses both end with status 2.
    try {
        level = model::Level(readLevelFile(levelFile));
    } catch (const std::exception& e) {
        err << "skystack hint: " << e.what() << '\n';
        return 2;
    }

    // Play the swipes so far on the full rules; the level is over once the board has ended.
    model::Rules rules(level.shape());
    model::Board board = level.start();
    // Counts from 1. If the third of five swipes ends the level, i is 2 and endedAfter becomes 3;
    // the loop then stops, and 3 < 5 adds the remark that the later swipes are not played.
    std::size_t endedAfter = 0;
    try {
        for (std::size_t i = 0; i < played.size() && !board.ended(); ++i) {
            board = rules.swipe(board, played[i]);
            if (board.ended()) endedAfter = i + 1;
        }
    } catch (const model::TowerTooTall& e) {
        err << "skystack hint: " << levelFile << ": " << e.what() << '\n';
        return 1;
    }

    Json report{{"level", levelFile}, {"swipes", swipeString(played)}};
    std::string text;
    // Stays 1 unless a hint is found, so an ended level, a stopped search and a dead end need no
    // status of their own.
    int status = 1;
    if (board.ended()) {
        report["ended"] = true;
        text = "The level has ended: swipe " + std::to_string(endedAfter) + " ended it" +
               (endedAfter < played.size() ? ", and the swipes after it are not played" : "") + ".";
    } else {
        // Declared outside the inner block because the result is needed after `progress` has been
        // destroyed, which happens before the answer is printed.
        model::WayToEnd way;
        {
            ProgressLine progress(err, "skystack hint: ");
            way = model::shortestEndingFrom(level.shape(), level.colourCount(),
                                            model::arrangementOf(level.shape(), board),
                                            !played.empty(), limits, progress.reporter());
        }
        report["ended"] = false;
        // The order of the tests matters: a dead end may be claimed only when there is neither an
        // ending nor a reason for stopping early.
        if (way.swipes) {
            status = 0;
            const Direction next = way.swipes->front();
            report["hint"] = std::string(1, letterOf(next));
            report["shortestEnding"] = swipeString(*way.swipes);
            text = std::string("Swipe ") + letterOf(next) + " (" + std::string(wordOf(next)) +
                   "): the level can end in " + std::to_string(way.swipes->size()) +
                   (way.swipes->size() == 1 ? " swipe" : " swipes") + " from here, with " +
                   swipeString(*way.swipes) + ".";
        } else if (way.stopped) {
            // This report has no "hint" key, while a dead end has "hint": null, so a JSON reader
            // can tell "not known" from "none exists".
            report["stopped"] = way.stopped.reason;
            text = "No hint: the search stopped because " + way.stopped.reason +
                   "; raise --max-positions or --time-limit.";
        } else {
            report["hint"] = nullptr;
            text = "No swipe helps: the level can never end from here (a dead end).";
        }
    }
    if (json) {
        printReadableJson(report, out);
        out << '\n';
    } else {
        out << text << '\n';
    }
    return status;
}
