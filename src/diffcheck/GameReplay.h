#pragma once

// The real game, played the way `skystack sim` plays a level file: the game boots from its
// content folder with the level as its only level, the start view's button is tapped, and
// each swipe is a finger stroke delivered on the virtual clock once the board has come to
// rest. After every swipe the replay reports what a player would see once the move has
// played out: the board, the score, the notices of that swipe, and whether the board has
// ended and the level finished.
//
// While a replay lives it owns the process's game-wide state (the progress store, in
// memory; analytics kept off the disk) and puts it back when it goes. One at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "format/Direction.h"
#include "format/LevelFile.h"
#include "platform/content/ContentLibrary.h"

namespace diffcheck {

struct GameState {
    std::vector<std::string> rows;  // the board in the level notation, single-spaced
    std::int32_t score = 0;
    std::vector<std::string> notices;  // since the previous report
    bool ended = false;                // the board raised its end
    bool finished = false;             // the level finished
};

class GameReplay {
public:
    // `library` is the game's content (see host::gameLibrary); replays may share one: templates
    // and assets are read once and never change, scenes are built anew for each game.
    // Throws LevelFileError for a level the game cannot build, std::runtime_error when the
    // game does not boot or start, platform::ContentError for bad content.
    GameReplay(const LevelDescription& level, std::shared_ptr<platform::ContentLibrary> library,
               std::uint64_t seed = 0);
    ~GameReplay();
    GameReplay(const GameReplay&) = delete;
    GameReplay& operator=(const GameReplay&) = delete;

    // The board as the level starts.
    GameState state();
    // Strokes one swipe and reports once the board is at rest again.
    GameState swipe(Direction direction);
    // Runs on until nothing plays any more (the ending's decorations included).
    GameState settle();

    // The game's own tuning, for the model to count time alike; none while the game has no
    // GlobalValues (it makes them, with their defaults, when a move first asks).
    std::optional<float> buildingMovementTime() const;

private:
    struct Game;
    std::unique_ptr<Game> game_;
};

}  // namespace diffcheck
