#pragma once

// Where the free buildings of each colour stand, and nothing else: one colour per walkable
// cell ("spot", see BoardShape), 0 where none stands. This is all that decides where a
// swipe can take the board and whether it ends there: buildings stack by colour alone,
// towers move as one, and the ending looks at colours only. Levels and floors change the
// score, never the moves, so the searches (par, dead ends, hints) run on arrangements.
//
// ArrangementRules packs an arrangement into the few bytes a search stores (half a byte a
// spot while the level has fewer than 16 colours) and plays swipes on unpacked ones.

#include <cstdint>
#include <span>
#include <vector>

#include "format/Direction.h"
#include "model/Board.h"
#include "model/BoardShape.h"

namespace model {

using Arrangement = std::vector<Colour>;

Arrangement arrangementOf(const BoardShape& shape, const Board& board);

class ArrangementRules {
public:
    ArrangementRules(const BoardShape& shape, int colourCount);

    int spots() const { return shape_->spotCount(); }
    std::size_t keyBytes() const { return keyBytes_; }
    void pack(const Colour* spots, std::uint8_t* key) const;
    void unpack(const std::uint8_t* key, Colour* spots) const;

    // `to` must not be `from`.
    void swipe(const Colour* from, Direction direction, Colour* to) const;
    // Whether two free buildings share a colour, so that the board has not ended.
    bool canMerge(const Colour* spots) const;

private:
    const BoardShape* shape_;
    bool nibbles_;
    std::size_t keyBytes_;
};

}  // namespace model
