#include "app/SolveCommand.h"

#include <nlohmann/json.hpp>

#include "app/JsonPrinter.h"
#include "app/SearchOptions.h"
#include "board/LevelFile.h"
#include "model/Level.h"
#include "model/Rules.h"
#include "model/Solver.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr model::SearchLimits kDefaultLimits{2'000'000, 60.0};

std::string usage() {
    return "usage: skystack solve LEVEL_FILE [--depth N] [--max-positions N] [--time-limit S]\n"
           "  --depth N          try sequences of at most N swipes (default: no limit)\n" +
           limitOptionsHelp(kDefaultLimits);
}

}  // namespace

int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string levelFile;
    int depth = 0;
    model::SearchLimits limits = kDefaultLimits;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (readLimitOption(args, i, limits)) continue;
            if (args[i] == "--depth") {
                depth = static_cast<int>(wholeNumber("--depth", optionValue(args, i), 1, 1000));
            } else if (!args[i].empty() && args[i][0] == '-') {
                throw UsageError("unknown option " + args[i]);
            } else if (levelFile.empty()) {
                levelFile = args[i];
            } else {
                throw UsageError("only one level file, please");
            }
        }
        if (levelFile.empty()) throw UsageError("which level file?");
    } catch (const UsageError& e) {
        err << "skystack solve: " << e.what() << '\n' << usage();
        return 2;
    }

    LevelDescription description;
    model::Level level;
    try {
        description = readLevelFile(levelFile);
        level = model::Level(description);
    } catch (const std::exception& e) {
        err << "skystack solve: " << e.what() << '\n';
        return 2;
    }

    model::SolveResult result;
    {
        ProgressLine progress(err, "skystack solve: ");
        try {
            result = model::solve(level, model::Tuning{}, depth, limits, progress.reporter());
        } catch (const model::TowerTooTall& e) {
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
        list.push_back({{"swipes", model::swipeString(solution.swipes)},
                        {"score", solution.board.score()},
                        {"grid", level.describe(solution.board)}});
    }
    report["solutions"] = list;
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
