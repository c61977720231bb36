/*
 * Plays random boards through the game and the rules model in step and stops at the first
 * disagreement. runDiffCheck makes one board per seed and hands it to compareGame, which keeps a
 * GameReplay and a model board side by side, swipes both and lets difference put what disagrees
 * into words. An empty text from difference means agreement; anything else becomes a Mismatch that
 * ends the run. The Tally belongs to the whole run, so its counts add up over the boards.
 */
#include "diffcheck/DiffCheck.h"

#include <sstream>

#include "format/LevelFileWriter.h"
#include "host/GameSession.h"
#include "model/Level.h"
#include "model/Rules.h"

namespace diffcheck {
namespace {

std::string joined(const std::vector<std::string>& lines, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? separator : "") + lines[i];
    return text;
}

// The first way in which the game and the model differ, or an empty string.
std::string difference(const GameState& game, const model::Level& level, const model::Board& board,
                       const std::vector<std::string>& notices, bool endMayBeLate) {
    // The tests form one chain, so a wrong board hides a wrong score. endMayBeLate forgives one
    // case, a model that has ended before the game has; a game that ends while the model plays on
    // still counts as different. The finish is compared only when the end may no longer be late.
    std::ostringstream out;
    const std::vector<std::string> rows = level.describe(board);
    if (game.rows != rows) {
        out << "board: the game has\n  " << joined(game.rows, "\n  ") << "\nthe model has\n  "
            << joined(rows, "\n  ");
    } else if (game.notices != notices) {
        out << "notices: the game showed [" << joined(game.notices, ", ") << "], the model ["
            << joined(notices, ", ") << "]";
    } else if (game.score != board.score()) {
        out << "score: the game has " << game.score << ", the model " << board.score();
    } else if (game.ended != board.ended() && !(endMayBeLate && board.ended())) {
        out << "ending: the game " << (game.ended ? "ended" : "did not end") << ", the model "
            << (board.ended() ? "ended" : "did not");
    } else if (!endMayBeLate && game.finished != board.ended()) {
        out << "finish: the game " << (game.finished ? "finished" : "did not finish")
            << ", the model " << (board.ended() ? "ended" : "did not end");
    }
    return out.str();
}

}  // namespace

std::optional<Mismatch> compareGame(const TestGame& test, std::uint64_t seed,
                                    const std::shared_ptr<platform::ContentLibrary>& content,
                                    Tally& tally) {
    ++tally.boards;
    // The replay comes before the rules, which take their movement time from the running game.
    GameReplay game(test.level, content, seed);
    const model::Level level(test.level);
    // GlobalValues made on the first move would hold 0, which plays as the model's 0.5 s.
    model::Rules rules(
        level.shape(),
        {game.buildingMovementTime().value_or(model::Tuning{}.buildingMovementTime)});
    model::Board board = level.start();
    model::Board next;
    std::vector<model::Notice> notices;
    std::vector<std::string> texts;
    std::string played;

    // Captures by reference, so the Mismatch shows the swipes played up to the moment of the call.
    const auto mismatch = [&](const std::string& what) {
        return Mismatch{seed, levelFileText(test.level), played, what};
    };
    if (std::string what = difference(game.state(), level, board, {}, true); !what.empty())
        return mismatch("at the start, " + what);

    for (const Direction direction : test.swipes) {
        // Noted before either side moves, so the list includes a swipe that the model refuses.
        played += letterOf(direction);
        ++tally.swipes;
        try {
            rules.swipe(board, direction, next, &notices);
        } catch (const model::TowerTooTall& e) {
            return mismatch(std::string("the model refuses the swipe: ") + e.what());
        }
        texts.clear();
        for (const model::Notice n : notices) {
            texts.push_back(model::textOf(n));
            // Any notice other than Plus100 counts as a double.
            ++(n == model::Notice::Plus100 ? tally.plus100 : tally.doubles);
        }
        // next now holds the old position, which the following swipe may overwrite.
        std::swap(board, next);
        // With decorations, the game raises its end when they have grown, later.
        if (std::string what = difference(game.swipe(direction), level, board, texts, true);
            !what.empty()) {
            return mismatch("after swipe " + std::to_string(played.size()) + ", " + what);
        }
        if (board.ended()) break;
    }
    if (board.ended()) ++tally.endings;
    // No notices are expected here: the report after the last swipe already took that swipe's, so
    // one shown while settling is a difference.
    if (std::string what = difference(game.settle(), level, board, {}, false); !what.empty())
        return mismatch("once everything has played out, " + what);
    return std::nullopt;
}

DiffCheckReport runDiffCheck(std::uint64_t seed, int boards, const std::filesystem::path& content,
                             const std::function<void(int)>& progress) {
    DiffCheckReport report;
    const auto library = host::gameLibrary(content);
    for (int k = 0; k < boards; ++k) {
        const std::uint64_t boardSeed = seed + static_cast<std::uint64_t>(k);
        report.mismatch = compareGame(randomTestGame(boardSeed), boardSeed, library, report.tally);
        // Called before the break, so the board that differs is counted too.
        if (progress) progress(k + 1);
        if (report.mismatch) break;
    }
    return report;
}

}  // namespace diffcheck
