#include "model/Board.h"

#include <algorithm>

namespace model {

void Board::setTower(int cell, std::span<const Floor> floors) {
    Slot& slot = cells_.at(static_cast<std::size_t>(cell));
    // Floors are appended; a replaced tower's old floors stay unused until the next swipe
    // writes the board afresh.
    slot.first = static_cast<std::uint32_t>(floors_.size());
    slot.count = static_cast<std::uint32_t>(floors.size());
    floors_.insert(floors_.end(), floors.begin(), floors.end());
}

int Board::buildingCount() const {
    return static_cast<int>(
        std::count_if(cells_.begin(), cells_.end(), [](const Slot& s) { return s.count > 0; }));
}

bool operator==(const Board& a, const Board& b) {
    if (a.score_ != b.score_ || a.ended_ != b.ended_ || a.cells_.size() != b.cells_.size())
        return false;
    for (int cell = 0; cell < a.cellCount(); ++cell) {
        const auto ta = a.tower(cell);
        const auto tb = b.tower(cell);
        if (!std::equal(ta.begin(), ta.end(), tb.begin(), tb.end())) return false;
    }
    return true;
}

}  // namespace model
