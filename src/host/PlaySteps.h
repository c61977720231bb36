#pragma once

// The steps a tool plays: swipes and undos, written as a swipe string with undos in it:
// "R D undo L" or "R D Z L" (the letters R, L, U and D swipe; the word "undo" or the letter
// Z undoes the last swipe; spaces and commas are for reading, so "RDZL" reads the same).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/Direction.h"

namespace host {

struct PlayStep {
    enum class Kind { Swipe, Undo };
    Kind kind = Kind::Swipe;
    Direction direction = Direction::Right;  // for a swipe

    static PlayStep swipe(Direction d) { return {Kind::Swipe, d}; }
    static PlayStep undo() { return {Kind::Undo, Direction::Right}; }
    friend bool operator==(const PlayStep&, const PlayStep&) = default;
};

struct PlayStepsError {
    std::size_t at = 0;  // where in the text
    std::string what;    // the character or word that is no step
};

// The steps of the text; none when something in it is no step, and `error` then says what
// and where.
std::optional<std::vector<PlayStep>> parsePlaySteps(std::string_view text,
                                                    PlayStepsError* error = nullptr);

}  // namespace host
