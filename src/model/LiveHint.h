#pragma once

// The hint for the board a player is playing, for the hosts: the next swipe of a shortest
// ending from where the board's buildings stand now (a move still playing out counts as
// done: the board's state changes at once). The terminal shows it as a highlighted
// direction; a window host can draw an arrow from it.
//
// The search is bounded so that a key press never stalls the game: on a board too large
// to search within the limits, the answer says so.

#include <optional>

#include "model/Direction.h"
#include "model/Search.h"

class Grid;

namespace model {

struct LiveHint {
    enum class Kind {
        Swipe,     // `direction` starts a shortest ending, `swipesToEnd` swipes long
        NoEnding,  // no sequence of swipes ends the level from here
        TooFar,    // the search stopped at its limits
    };
    Kind kind = Kind::NoEnding;
    Direction direction = Direction::Right;
    int swipesToEnd = 0;
};

inline constexpr SearchLimits kLiveHintLimits{300'000, 0.5};

LiveHint hintForLiveBoard(const Grid& grid, const SearchLimits& limits = kLiveHintLimits);

}  // namespace model
