/*
 * Runs the real game for one level and boils its condition down to a GameState. The constructor
 * boots the session, finds the grid, subscribes to its end and taps start, in that order.
 * Afterwards swipe and settle advance the driver, while state reports without advancing it; all
 * three answer through Game::report. The event callbacks fill notices and ended in between, and
 * report reads them out.
 */
#include "diffcheck/GameReplay.h"

#include <stdexcept>
#include <utility>

#include "board/BoardNotation.h"
#include "board/GlobalValues.h"
#include "board/Grid.h"
#include "format/Direction.h"
#include "host/GameDriver.h"
#include "host/GameSession.h"
#include "host/LevelFiles.h"
#include "host/Rest.h"
#include "platform/World.h"
#include "presentation/Notifier.h"
#include "presentation/Score.h"

namespace diffcheck {
namespace {

host::SessionOptions sessionOptions(std::shared_ptr<platform::ContentLibrary> library,
                                    std::uint64_t seed) {
    host::SessionOptions options;
    // Read before the move below empties library.
    options.content = library->root();
    options.library = std::move(library);
    options.seed = seed;
    return options;
}

}  // namespace

struct GameReplay::Game : platform::Trackable {
    Game(const LevelDescription& played, std::shared_ptr<platform::ContentLibrary> library,
         std::uint64_t seed)
        : level(played), session(sessionOptions(std::move(library), seed)), driver(session) {
        Notifier::Notified.add(this, &Game::onNotice);
    }

    LevelDescription level;
    // driver takes session in its constructor, so session has to be declared first.
    host::GameSession session;
    host::GameDriver driver;
    platform::Handle<Grid> grid;
    std::vector<std::string> notices;
    bool ended = false;

    void onNotice(platform::Vec3, const std::string& message) { notices.push_back(message); }
    void onEnd() { ended = true; }

    GameState report() {
        GameState state;
        Grid* board = grid.get();
        // The handle is asked again at each report, so a grid that no longer exists gives an
        // exception, not a read of a dead object.
        if (!board) throw std::runtime_error("the game's board is gone");
        state.rows = describeBoard(*board, level, false);
        const Score* score = session.world().findFirst<Score>();
        state.score = score ? score->scoreValue : 0;
        // Emptied as it is read, so a notice appears in one report; ended, by contrast, stays set
        // once raised.
        state.notices = std::exchange(notices, {});
        state.ended = ended;
        state.finished = driver.levelsFinished() > 0;
        return state;
    }
};

GameReplay::GameReplay(const LevelDescription& level,
                       std::shared_ptr<platform::ContentLibrary> library, std::uint64_t seed)
    : game_(std::make_unique<Game>(level, std::move(library), seed)) {
    Game& g = *game_;
    g.driver.bootToFirstLevel(host::singleLevelConfig(g.session.library(), level, level.source));
    Grid* board = g.driver.board();
    if (!board) throw std::runtime_error("the level has no board");
    g.grid = board;
    // Subscribed before the tap, so an end raised as soon as play starts is not missed.
    board->OnNoMoreMergeAvailable.add(&g, &Game::onEnd);
    g.driver.tapStart();
}

// Defaulted here because unique_ptr needs the complete Game to delete it.
GameReplay::~GameReplay() = default;

GameState GameReplay::state() {
    return game_->report();
}

GameState GameReplay::swipe(Direction direction) {
    Game& g = *game_;
    g.driver.playSwipe(direction);
    g.driver.runUntil(host::readyForSwipe, "the board to come to rest");
    return g.report();
}

GameState GameReplay::settle() {
    game_->driver.runToRest();
    return game_->report();
}

std::optional<float> GameReplay::buildingMovementTime() const {
    const GlobalValues* values = GlobalValues::Find();
    if (!values) return std::nullopt;
    return values->buildingMovementTime;
}

}  // namespace diffcheck
