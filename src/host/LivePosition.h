#pragma once

// The board being played as the rules model sees it: its shape (which cells are walkable)
// and where the free buildings of each colour stand. A swipe changes the board's state at
// once, while its move still plays, so the position read during a move is the one after it.
//
// Colours are numbered from 1 in the order their first building stands on the board (row
// by row), so that one arrangement of buildings always reads as the same position,
// whichever order the board keeps its buildings in.

#include <optional>
#include <vector>

#include "model/Arrangement.h"
#include "model/BoardShape.h"

class Grid;

namespace host {

// The board's cells: which are walkable. None while it has no cells (it learns them when
// its level starts). They never change while the level plays.
std::optional<model::BoardShape> liveShape(const Grid& grid);

// Where the free buildings of each colour stand on the board of that shape.
struct LiveArrangement {
    int colourCount = 0;
    model::Arrangement spots;

    friend bool operator==(const LiveArrangement&, const LiveArrangement&) = default;
};

// None when the board has more colours than the model tells apart (255).
std::optional<LiveArrangement> liveArrangement(const Grid& grid, const model::BoardShape& shape);

// The level being played, once started and until its ending begins: its board. Null
// otherwise (no level, a level that is not the stacking level, a board that has ended).
Grid* playedBoard();

}  // namespace host
