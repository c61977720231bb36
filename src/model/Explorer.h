#pragma once

// Every position a level can reach, for the designer: whether it can end, the fewest
// swipes that end it (its par), how many positions a player can reach, and the dead ends:
// positions from which no sequence of swipes ever ends the level (two buildings of one
// colour that obstacles keep apart for good, say), with the shortest way into one.
//
// Positions are arrangements (see Arrangement.h). The search goes breadth first from the
// start, trying right, left, up and down in that order, and stores each position once; a
// position on which the board has ended is counted but not played on. When it stops at a
// limit, what it found so far stands (a shortest ending found is still the shortest), but
// it proves nothing about dead ends.

#include <cstddef>
#include <optional>
#include <vector>

#include "format/Direction.h"
#include "model/Arrangement.h"
#include "model/Level.h"
#include "model/Search.h"

namespace model {

struct Exploration {
    Stop stopped;               // why the search stopped early, if it did
    std::size_t positions = 0;  // distinct positions reached, the start and endings included
    std::size_t endings = 0;    // of those, the ones on which the board has ended
    std::optional<std::vector<Direction>> shortestEnding;  // none: no ending found
    std::size_t deadEnds = 0;
    std::optional<std::vector<Direction>> wayIntoDeadEnd;  // the shortest, when there are some

    bool complete() const { return !stopped; }
    bool canEnd() const { return shortestEnding.has_value(); }
};

Exploration explore(const Level& level, const SearchLimits& limits = {},
                    const ProgressReport& progress = {});

}  // namespace model
