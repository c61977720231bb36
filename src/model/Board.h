#pragma once

// A position of the game as a plain value: the tower standing on each cell (bottom floor
// first), the score, and whether the board has ended. No scene objects, no tweens.
//
// A colour is a palette index from 1 (see Level); 0 is never a floor's colour. Only the
// bottom floor of a tower is a free building: it gives the tower its colour and level
// and moves it; the floors above keep the levels they had when they climbed on.
//
// Board is cheap to copy and to swipe into again (Rules::swipe reuses its storage).

#include <cstdint>
#include <span>
#include <vector>

namespace model {

using Colour = std::uint8_t;

struct Floor {
    Colour colour = 0;
    std::int32_t level = 1;
    friend bool operator==(const Floor&, const Floor&) = default;
};

class Board {
public:
    Board() = default;
    explicit Board(int cellCount) : cells_(static_cast<std::size_t>(cellCount)) {}

    int cellCount() const { return static_cast<int>(cells_.size()); }
    // The tower on a cell, bottom first; empty when no building stands there.
    std::span<const Floor> tower(int cell) const {
        const Slot& slot = cells_[static_cast<std::size_t>(cell)];
        return {floors_.data() + slot.first, slot.count};
    }
    bool occupied(int cell) const { return cells_[static_cast<std::size_t>(cell)].count > 0; }
    // Puts a tower on a cell (an empty list clears it). For laying out boards.
    void setTower(int cell, std::span<const Floor> floors);
    // How many free buildings stand on the board.
    int buildingCount() const;

    std::int32_t score() const { return score_; }
    void setScore(std::int32_t score) { score_ = score; }
    // Set by the swipe after which no two free buildings share a colour: the game then
    // plays its ending, and the level is won.
    bool ended() const { return ended_; }
    void setEnded(bool ended) { ended_ = ended; }

    // The same towers on the same cells, the same score and ending.
    friend bool operator==(const Board& a, const Board& b);

private:
    friend class Rules;
    // Every tower's floors are a range of floors_ of their own (setTower appends, a swipe
    // writes them afresh), so a board never has more floors in its towers than floors_ holds.
    struct Slot {
        std::uint32_t first = 0;  // into floors_
        std::uint32_t count = 0;
    };
    std::vector<Slot> cells_;
    std::vector<Floor> floors_;
    std::int32_t score_ = 0;
    bool ended_ = false;
};

}  // namespace model
