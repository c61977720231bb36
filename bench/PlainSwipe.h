#pragma once

// The yardstick of the model's swipe: the same slide and stack on a plain array of cells,
// each line walked from its far end with index arithmetic, as one would write it with no
// model around it. It keeps each tower's colour, level and floor count and adds 100 for
// each tower climbed onto, as the rules score lone buildings; no floors, no order of
// notices, no double stack's copies, no ending.

#include <cstdint>
#include <vector>

#include "format/Direction.h"

namespace model {
class Level;
class Board;
}  // namespace model

struct PlainCell {
    std::uint8_t colour = 0;  // 0: empty
    bool obstacle = false;
    std::uint32_t floors = 0;
    std::int32_t level = 0;
    friend bool operator==(const PlainCell&, const PlainCell&) = default;
};

struct PlainBoard {
    int width = 0;
    int height = 0;
    std::vector<PlainCell> cells;  // row by row, as model::BoardShape numbers them
    std::int32_t score = 0;
};

PlainBoard plainBoardOf(const model::Level& level, const model::Board& board);

// `to` has the size of `from` and is another board.
void plainSwipe(const PlainBoard& from, Direction direction, PlainBoard& to);
