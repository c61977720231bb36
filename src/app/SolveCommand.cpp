/*
 * Loads one level file, searches it for the shortest swipe sequences that end the level and writes
 * the result to out as one JSON object. Parsing the options, loading the level and running the
 * search follow in that order, and each can end the command early with its own exit status.
 * Progress, errors and the note about an early stop go to err, which keeps the report on out
 * parseable.
 */
#include "app/SolveCommand.h"

#include <nlohmann/json.hpp>

#include "app/JsonPrinter.h"
#include "app/OptionParser.h"
#include "app/OptionValues.h"
#include "app/SearchOptions.h"
#include "format/LevelFile.h"
#include "model/Level.h"
#include "model/Rules.h"
#include "model/Solver.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr model::SearchLimits kDefaultLimits{2'000'000, 60.0};

}  // namespace

int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string levelFile;
    // Zero means no limit and goes to the search as it is. --depth takes 1 to 1000, so zero cannot
    // be typed.
    int depth = 0;
    model::SearchLimits limits = kDefaultLimits;
    OptionParser parser("solve", "LEVEL_FILE");
    parser
        .operand("LEVEL_FILE", "the level to solve",
                 [&levelFile](const std::string& file) {
                     // An empty name means no operand came yet, so a second one is refused instead
                     // of replacing the first.
                     if (!levelFile.empty()) throw UsageError("only one level file, please");
                     levelFile = file;
                 })
        .required("which level file?")
        .value("--depth", "N", "try sequences of at most N swipes (default: no limit)",
               [&depth](const std::string& text) {
                   depth = static_cast<int>(wholeNumber("--depth", text, 1, 1000));
               });
    addLimitOptions(parser, limits);
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;

    LevelDescription description;
    model::Level level;
    // Both reading the file and building the level from it can throw, and either way the exit
    // status is 2.
    try {
        description = readLevelFile(levelFile);
        level = model::Level(description);
    } catch (const std::exception& e) {
        err << "skystack solve: " << e.what() << '\n';
        return 2;
    }

    model::SolveResult result;
    {
        // The inner scope ends the progress line before the report and the early-stop note are
        // written.
        ProgressLine progress(err, "skystack solve: ");
        try {
            result = model::solve(level, model::Tuning{}, depth, limits, progress.reporter());
        } catch (const model::TowerTooTall& e) {
            // A tower that grows too tall ends the command without any JSON, with status 1 because
            // the file itself was readable.
            err << "skystack solve: " << levelFile << ": " << e.what() << '\n';
            return 1;
        }
    }

    Json report{{"level", description.name},
                {"solved", !result.solutions.empty()},
                {"movesPlayed", result.movesPlayed},
                {"positionsSearched", result.positions}};
    Json list = Json::array();
    for (const model::Solution& solution : result.solutions) {
        list.push_back({{"swipes", swipeString(solution.swipes)},
                        {"score", solution.board.score()},
                        {"grid", level.describe(solution.board)}});
    }
    report["solutions"] = list;
    // The "stopped" key exists only when a limit cut the search short. Solutions found before that
    // are still printed.
    if (result.stopped) {
        report["stopped"] = result.stopped.reason;
        err << "skystack solve: stopped early: " << result.stopped.reason
            << ", after trying every sequence of up to " << result.depthSearched << " swipes"
            << (result.solutions.empty() ? ""
                                         : "; the solutions shown are shortest ones, "
                                           "but there may be more")
            << "; raise --max-positions or --time-limit to search further\n";
    }
    printReadableJson(report, out);
    out << '\n';
    return result.solutions.empty() ? 1 : 0;
}
