#pragma once

// The shortest swipe sequences that finish a level, on the full rules (levels, towers and
// score), as `skystack solve` prints them. Breadth first over swipe sequences, right, left,
// up and down in that order; a position is played on only from the first sequence that
// reaches it (so its score is that sequence's), and every sequence of the shortest length
// that ends the board is a solution.

#include <cstddef>
#include <vector>

#include "format/Direction.h"
#include "model/Board.h"
#include "model/Level.h"
#include "model/Search.h"
#include "model/Tuning.h"

namespace model {

struct Solution {
    std::vector<Direction> swipes;
    Board board;  // where it ends, with its score
};

struct SolveResult {
    Stop stopped;
    // Empty: none within the depth. When the search stopped early, the ones it found (all
    // of the shortest length, since no shorter one exists) but perhaps not all of them.
    std::vector<Solution> solutions;
    std::size_t movesPlayed = 0;
    std::size_t positions = 0;  // distinct positions played on or still waiting, the start included
    int depthSearched = 0;      // every sequence up to this length was tried
};

// `maxDepth` 0: no limit but the search's own.
SolveResult solve(const Level& level, const Tuning& tuning, int maxDepth,
                  const SearchLimits& limits = {}, const ProgressReport& progress = {});

}  // namespace model
