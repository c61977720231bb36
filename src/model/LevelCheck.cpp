/*
 * Compares what a level file claims with what a search of the level finds, and words the
 * differences. checkLevel() explores once and measures dead ends, par and solution against that
 * one result, sorting them into problems and notes. The solution is also replayed on the full
 * rules, which give the score and can refuse a tower that grows too tall. boardsAlong() replays
 * swipes the same way to show each board.
 */
#include "model/LevelCheck.h"

#include <optional>
#include <utility>

#include "model/Rules.h"

namespace model {
namespace {

// Plays the file's solution on the full rules; a problem, or none.
std::optional<std::string> checkSolution(const Level& level, const std::string& letters,
                                         std::size_t par, std::string& note) {
    const auto swipes = parseSwipes(letters);
    Rules rules(level.shape());
    Board board = level.start();
    Board next;
    for (std::size_t i = 0; i < swipes->size(); ++i) {
        rules.swipe(board, (*swipes)[i], next);
        // The new board becomes the current one, and the old one serves as the buffer for the next
        // swipe.
        std::swap(board, next);
        // Ending on the last swipe is right; ending sooner is a problem. A solution of 4 swipes
        // that ends the board on its third is reported as ending after 3.
        if (board.ended() && i + 1 < swipes->size()) {
            return "the file's solution ends the level after " + swipeCount(i + 1) +
                   ", before its " + std::to_string(swipes->size()) + " swipes are played";
        }
    }
    if (!board.ended()) return "the file's solution does not end the level";
    // par is the length of a shortest ending, so a solution that ends the level can only match it
    // or be longer.
    if (swipes->size() > par) {
        return "the file's solution takes " + swipeCount(swipes->size()) +
               " but the level ends in " + swipeCount(par) + ": record a shortest one";
    }
    // Filled only on success; the caller reads it when no problem comes back.
    note = "its solution " + spacedSwipes(*swipes) + " ends it, scoring " +
           std::to_string(board.score());
    return std::nullopt;
}

}  // namespace

std::string spacedSwipes(const std::vector<Direction>& swipes) {
    std::string text;
    for (const Direction d : swipes) {
        if (!text.empty()) text += ' ';
        text += letterOf(d);
    }
    return text;
}

std::string swipeCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " swipe" : " swipes");
}

// The start comes first, so 3 swipes give 4 boards. When a tower grows too tall the list ends
// there, with a single line of text in place of the board, and the remaining swipes are not
// played.
std::vector<std::vector<std::string>> boardsAlong(const Level& level,
                                                  const std::vector<Direction>& way, bool aligned) {
    Rules rules(level.shape());
    Board board = level.start();
    std::vector<std::vector<std::string>> boards{level.describe(board, aligned)};
    try {
        for (const Direction d : way) {
            board = rules.swipe(board, d);
            boards.push_back(level.describe(board, aligned));
        }
    } catch (const TowerTooTall& e) {
        boards.push_back({std::string("(not shown: ") + e.what() + ")"});
    }
    return boards;
}

LevelCheck checkLevel(const LevelDescription& d, const Level& level, const SearchLimits& limits,
                      const ProgressReport& progress) {
    LevelCheck c;
    c.exploration = explore(level, limits, progress);
    const Exploration& x = c.exploration;
    // Both tests are needed: a search that stopped early without an ending has not shown that
    // there is none.
    if (!x.canEnd() && x.complete()) c.problems.push_back("the level can never end");
    // In a level that can never end every position is a dead end, which the problem above already
    // says. A stopped search leaves the count at 0 and so reports nothing here.
    if (x.deadEnds > 0 && x.canEnd()) {
        if (d.deadEndsIntended) {
            c.notes.push_back("its dead ends are intended");
        } else {
            c.problems.push_back(std::to_string(x.deadEnds) +
                                 (x.deadEnds == 1 ? " dead end" : " dead ends") +
                                 " (say \"deadEnds\": \"intended\" in the file if they are meant)");
        }
    }
    if (d.par) {
        // This also covers a search that stopped too soon; the last problem in the list then gives
        // the reason.
        if (!x.canEnd()) {
            c.problems.push_back("the file says par " + std::to_string(*d.par) +
                                 " but no ending was found");
        } else if (static_cast<std::size_t>(*d.par) != x.shortestEnding->size()) {
            c.problems.push_back("the file says par " + std::to_string(*d.par) +
                                 " but the shortest ending takes " +
                                 swipeCount(x.shortestEnding->size()));
        } else {
            c.notes.push_back("its par " + std::to_string(*d.par) + " is right");
        }
    }
    // Without a known ending there is no shortest length to hold the solution against, so it is
    // not replayed.
    if (d.solution && x.canEnd()) {
        std::string note;
        try {
            if (auto problem = checkSolution(level, *d.solution, x.shortestEnding->size(), note)) {
                c.problems.push_back(*problem);
            } else {
                c.notes.push_back(note);
            }
        } catch (const TowerTooTall& e) {
            // The search works on arrangements, so this limit may first show up in the replay; it
            // becomes a problem of the file and does not end the check.
            c.problems.push_back(std::string("the file's solution: ") + e.what());
        }
    }
    // Added even when an ending was found and the par agrees, because dead ends are only counted
    // after a complete search.
    if (!x.complete()) {
        c.problems.push_back("not proven: the search stopped because " + x.stopped.reason);
    }
    return c;
}

}  // namespace model
