/*
 * Checks level files one after another and reports on each. checkFile reads a file, builds the
 * level and explores it, and gathers the outcome in a Findings; printText writes that at once,
 * while jsonOf turns it into an entry of an array printed after the last file. The exit status is
 * the worst result met: 0 when every file passes, 1 for a level with problems, 2 for a file that
 * cannot be read as a level.
 */
#include "app/CheckCommand.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "app/JsonPrinter.h"
#include "app/OptionParser.h"
#include "app/SearchOptions.h"
#include "format/LevelFile.h"
#include "model/Explorer.h"
#include "model/Level.h"
#include "model/LevelCheck.h"

namespace {

using Json = nlohmann::ordered_json;

// Copied before the options are parsed, then applied to each file's search separately.
constexpr model::SearchLimits kDefaultLimits{2'000'000, 0.0};

// The board a way of swipes leads to from the start, in the level notation.
std::vector<std::string> boardAfter(const model::Level& level, const std::vector<Direction>& way,
                                    bool aligned) {
    // back() needs at least one board, so boardsAlong must give the start board even for an empty
    // way, which is what arrives when the start itself is a dead end.
    return model::boardsAlong(level, way, aligned).back();
}

// When error is set the exploration was never run and its fields hold defaults, so both printers
// test error before anything else.
struct Findings {
    std::string file;
    std::optional<std::string> error;  // the file is bad
    LevelDescription description;
    model::Level level;
    model::Exploration exploration;
    std::vector<std::string> problems;
    std::vector<std::string> notes;
};

Findings checkFile(const std::string& file, const model::SearchLimits& limits, std::ostream& err) {
    Findings f;
    f.file = file;
    try {
        f.description = readLevelFile(file);
        f.level = model::Level(f.description);
    } catch (const std::exception& e) {
        // Caught per file, so one bad file becomes a finding and the remaining files are still
        // checked.
        f.error = e.what();
        return f;
    }
    model::LevelCheck check;
    {
        // The inner block destroys the progress line before the caller prints the findings.
        ProgressLine progress(err, "skystack check: " + file + ": ");
        check = model::checkLevel(f.description, f.level, limits, progress.reporter());
    }
    f.exploration = std::move(check.exploration);
    f.problems = std::move(check.problems);
    f.notes = std::move(check.notes);
    // The hint is added to the last problem, which relies on checkLevel putting the unfinished
    // search at the end of a list that is not empty.
    if (!f.exploration.complete()) f.problems.back() += "; raise --max-positions or --time-limit";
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
    // A stopped search may already have found an ending, so this does not ask for completeness.
    // "never" needs a complete search; otherwise the text only says that none was found yet.
    if (x.canEnd()) {
        out << "  ends: par " << x.shortestEnding->size() << ", for example "
            << model::spacedSwipes(*x.shortestEnding) << '\n';
    } else {
        out << "  ends: " << (x.complete() ? "never" : "no ending found yet") << '\n';
    }
    out << "  positions: " << x.positions << (x.complete() ? "" : " so far") << " can be reached, "
        << x.endings << " of them end the level\n";
    // Dead ends are reported only after a complete search, since a position not yet explored might
    // still lead to an ending.
    if (x.complete()) {
        if (x.deadEnds == 0) {
            out << "  dead ends: none\n";
        } else {
            out << "  dead ends: " << x.deadEnds << (x.deadEnds == 1 ? " position" : " positions")
                << " from which the level can never end";
            // An exploration that counts dead ends must also carry a way into one, as it is
            // dereferenced here untested. An empty way means that the start is already a dead end.
            if (!x.wayIntoDeadEnd->empty()) {
                out << "; the shortest way into one is " << model::spacedSwipes(*x.wayIntoDeadEnd)
                    << " (" << model::swipeCount(x.wayIntoDeadEnd->size()) << "), to\n";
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
    // A bad file's entry holds just "file" and "error". It has no "ok", so a reader of the JSON
    // has to look for "error" first.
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
    // par and shortestEnding are null when no ending is known, but their keys stay. deadEnds is
    // left out after a stopped search, so a missing key means unknown and 0 means proven none.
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
    // A value here ends the command with that status before any file is read.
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
        // A bad file outranks a failed level, and the test for 0 below keeps a later failure from
        // lowering the status: failed, bad, failed gives 1, 2, 2.
        if (f.error) {
            status = 2;
        } else if (!f.problems.empty() && status == 0) {
            status = 1;
        }
    }
    // The output is an array even for a single file.
    if (json) {
        printReadableJson(all, out);
        out << '\n';
    }
    return status;
}
