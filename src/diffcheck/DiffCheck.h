#pragma once

// The differential check: random boards played through the rules model and through the
// real game (see GameReplay), compared after every swipe: the board, the score, the notices
// and the ending. Board k of a run with seed S is made from seed S + k (see RandomLevels),
// so any board can be played again on its own.
//
// A game is played until its swipes run out or the board ends; then the game is let run
// until nothing moves, and its end and finish are compared with the model's ending. (Swipes
// that come after the end, while the ending's decorations grow, are outside the rules: the
// level is over.)

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "diffcheck/GameReplay.h"
#include "diffcheck/RandomLevels.h"

namespace diffcheck {

struct Tally {
    int boards = 0;
    int swipes = 0;
    int plus100 = 0;
    int doubles = 0;
    int endings = 0;
};

struct Mismatch {
    std::uint64_t seed = 0;  // of the board
    std::string levelFile;   // the board as a level file
    std::string swipes;      // played up to and including the one that differs
    std::string what;
};

// Plays one game both ways. Returns the first difference, or none. `content` is the game's
// content library (see GameReplay); one serves any number of games.
std::optional<Mismatch> compareGame(const TestGame& game, std::uint64_t seed,
                                    const std::shared_ptr<platform::ContentLibrary>& content,
                                    Tally& tally);

struct DiffCheckReport {
    Tally tally;
    std::optional<Mismatch> mismatch;  // the first one; the run stops there
};

// `progress` hears the number of boards done after each one.
DiffCheckReport runDiffCheck(std::uint64_t seed, int boards, const std::filesystem::path& content,
                             const std::function<void(int)>& progress = {});

}  // namespace diffcheck
