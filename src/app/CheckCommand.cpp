#include "app/CheckCommand.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "app/JsonPrinter.h"
#include "app/OptionParser.h"
#include "app/SearchOptions.h"
#include "format/LevelFile.h"
#include "model/Explorer.h"
#include "model/Level.h"
#include "model/Rules.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr model::SearchLimits kDefaultLimits{2'000'000, 0.0};

std::string spaced(const std::vector<Direction>& swipes) {
    std::string text;
    for (const Direction d : swipes) {
        if (!text.empty()) text += ' ';
        text += letterOf(d);
    }
    return text;
}

std::string swipesText(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " swipe" : " swipes");
}

// The board a way of swipes leads to from the start, in the level notation.
std::vector<std::string> boardAfter(const model::Level& level, const std::vector<Direction>& way,
                                    bool aligned) {
    model::Rules rules(level.shape());
    model::Board board = level.start();
    try {
        for (const Direction d : way)
            board = rules.swipe(board, d);
    } catch (const model::TowerTooTall& e) {
        return {std::string("(not shown: ") + e.what() + ")"};
    }
    return level.describe(board, aligned);
}

struct Findings {
    std::string file;
    std::optional<std::string> error;  // the file is bad
    LevelDescription description;
    model::Level level;
    model::Exploration exploration;
    std::vector<std::string> problems;
    std::vector<std::string> notes;
};

// Plays the file's solution on the full rules; a problem, or none.
std::optional<std::string> checkSolution(const model::Level& level, const std::string& letters,
                                         std::size_t par, std::string& note) {
    const auto swipes = parseSwipes(letters);
    model::Rules rules(level.shape());
    model::Board board = level.start();
    model::Board next;
    for (std::size_t i = 0; i < swipes->size(); ++i) {
        rules.swipe(board, (*swipes)[i], next);
        std::swap(board, next);
        if (board.ended() && i + 1 < swipes->size()) {
            return "the file's solution ends the level after " + swipesText(i + 1) +
                   ", before its " + std::to_string(swipes->size()) + " swipes are played";
        }
    }
    if (!board.ended()) return "the file's solution does not end the level";
    if (swipes->size() > par) {
        return "the file's solution takes " + swipesText(swipes->size()) +
               " but the level ends in " + swipesText(par) + ": record a shortest one";
    }
    note = "its solution " + spaced(*swipes) + " ends it, scoring " + std::to_string(board.score());
    return std::nullopt;
}

Findings checkFile(const std::string& file, const model::SearchLimits& limits, std::ostream& err) {
    Findings f;
    f.file = file;
    try {
        f.description = readLevelFile(file);
        f.level = model::Level(f.description);
    } catch (const std::exception& e) {
        f.error = e.what();
        return f;
    }
    {
        ProgressLine progress(err, "skystack check: " + file + ": ");
        f.exploration = model::explore(f.level, limits, progress.reporter());
    }
    const model::Exploration& x = f.exploration;
    const LevelDescription& d = f.description;
    if (!x.canEnd() && x.complete()) f.problems.push_back("the level can never end");
    if (x.deadEnds > 0 && x.canEnd()) {
        if (d.deadEndsIntended) {
            f.notes.push_back("its dead ends are intended");
        } else {
            f.problems.push_back(std::to_string(x.deadEnds) +
                                 (x.deadEnds == 1 ? " dead end" : " dead ends") +
                                 " (say \"deadEnds\": \"intended\" in the file if they are meant)");
        }
    }
    if (d.par) {
        if (!x.canEnd()) {
            f.problems.push_back("the file says par " + std::to_string(*d.par) +
                                 " but no ending was found");
        } else if (static_cast<std::size_t>(*d.par) != x.shortestEnding->size()) {
            f.problems.push_back("the file says par " + std::to_string(*d.par) +
                                 " but the shortest ending takes " +
                                 swipesText(x.shortestEnding->size()));
        } else {
            f.notes.push_back("its par " + std::to_string(*d.par) + " is right");
        }
    }
    if (d.solution && x.canEnd()) {
        std::string note;
        try {
            if (auto problem =
                    checkSolution(f.level, *d.solution, x.shortestEnding->size(), note)) {
                f.problems.push_back(*problem);
            } else {
                f.notes.push_back(note);
            }
        } catch (const model::TowerTooTall& e) {
            f.problems.push_back(std::string("the file's solution: ") + e.what());
        }
    }
    if (!x.complete()) {
        f.problems.push_back("not proven: the search stopped because " + x.stopped.reason +
                             "; raise --max-positions or --time-limit");
    }
    return f;
}

void printText(const Findings& f, std::ostream& out) {
    if (f.error) {
        out << *f.error << "\n  BAD FILE\n";
        return;
    }
    const model::Exploration& x = f.exploration;
    const LevelDescription& d = f.description;
    out << f.file << ": ";
    if (!d.name.empty()) out << '"' << d.name << "\", ";
    out << d.width() << "x" << d.height() << ", " << d.palette.size()
        << (d.palette.size() == 1 ? " colour\n" : " colours\n");
    if (x.canEnd()) {
        out << "  ends: par " << x.shortestEnding->size() << ", for example "
            << spaced(*x.shortestEnding) << '\n';
    } else {
        out << "  ends: " << (x.complete() ? "never" : "no ending found yet") << '\n';
    }
    out << "  positions: " << x.positions << (x.complete() ? "" : " so far") << " can be reached, "
        << x.endings << " of them end the level\n";
    if (x.complete()) {
        if (x.deadEnds == 0) {
            out << "  dead ends: none\n";
        } else {
            out << "  dead ends: " << x.deadEnds << (x.deadEnds == 1 ? " position" : " positions")
                << " from which the level can never end";
            if (!x.wayIntoDeadEnd->empty()) {
                out << "; the shortest way into one is " << spaced(*x.wayIntoDeadEnd) << " ("
                    << swipesText(x.wayIntoDeadEnd->size()) << "), to\n";
            } else {
                out << ", the start among them:\n";
            }
            for (const std::string& row : boardAfter(f.level, *x.wayIntoDeadEnd, true))
                out << "      " << row << '\n';
        }
    }
    for (const std::string& note : f.notes)
        out << "  " << note << '\n';
    for (const std::string& problem : f.problems)
        out << "  problem: " << problem << '\n';
    out << (f.problems.empty() ? "  OK\n" : "  FAILED\n");
}

Json jsonOf(const Findings& f) {
    Json j{{"file", f.file}};
    if (f.error) {
        j["error"] = *f.error;
        return j;
    }
    const model::Exploration& x = f.exploration;
    j["name"] = f.description.name;
    j["ok"] = f.problems.empty();
    j["complete"] = x.complete();
    if (!x.complete()) j["stopped"] = x.stopped.reason;
    j["canEnd"] = x.canEnd();
    j["par"] = x.canEnd() ? Json(x.shortestEnding->size()) : Json(nullptr);
    j["shortestEnding"] = x.canEnd() ? Json(swipeString(*x.shortestEnding)) : Json(nullptr);
    j["positions"] = x.positions;
    j["endings"] = x.endings;
    if (x.complete()) {
        j["deadEnds"] = x.deadEnds;
        if (x.wayIntoDeadEnd) {
            j["wayIntoDeadEnd"] = swipeString(*x.wayIntoDeadEnd);
            j["deadEnd"] = boardAfter(f.level, *x.wayIntoDeadEnd, false);
        }
    }
    j["deadEndsIntended"] = f.description.deadEndsIntended;
    j["problems"] = f.problems;
    return j;
}

}  // namespace

int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool json = false;
    model::SearchLimits limits = kDefaultLimits;
    OptionParser parser("check", "LEVEL_FILE...");
    parser
        .operand("LEVEL_FILE...", "the level files to prove",
                 [&files](const std::string& file) { files.push_back(file); })
        .required("which level files?")
        .flag("--json", "print the findings as JSON", [&json] { json = true; });
    addLimitOptions(parser, limits);
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;

    int status = 0;
    Json all = Json::array();
    for (const std::string& file : files) {
        const Findings f = checkFile(file, limits, err);
        if (json) {
            all.push_back(jsonOf(f));
        } else {
            printText(f, out);
        }
        if (f.error) {
            status = 2;
        } else if (!f.problems.empty() && status == 0) {
            status = 1;
        }
    }
    if (json) {
        printReadableJson(all, out);
        out << '\n';
    }
    return status;
}
