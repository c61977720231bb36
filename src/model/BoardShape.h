#pragma once

// The fixed part of a board: its size and which cells are obstacles, with the lines of
// every swipe worked out once.
//
// Cells are numbered row by row: cell (x, y), row x and position y within the row, is
// x * width + y. A swipe cuts every row (or column) into runs of walkable cells at the
// obstacles; the buildings of a run settle from its far end back. runs(direction) lists
// the runs in the order the game settles them (rows from the first, columns from the
// first, each line in its scan order), and each run's cells from its far end back.
//
// The same runs are also given over the walkable cells alone ("spots", numbered in cell
// order, obstacles left out), which is what searches store.

#include <cstdint>
#include <span>
#include <vector>

#include "format/Direction.h"

struct LevelDescription;

namespace model {

class BoardShape {
public:
    struct Run {
        std::uint32_t begin;  // into runCells() / runSpots()
        std::uint32_t end;
    };

    BoardShape() = default;
    // `walkable` holds width * height entries, row 0 first. Throws std::invalid_argument
    // for a size that is not positive, a list of the wrong length, or more than 65535 cells.
    BoardShape(int width, int height, std::vector<bool> walkable);
    static BoardShape of(const LevelDescription& level);

    int width() const { return width_; }
    int height() const { return height_; }
    int cellCount() const { return width_ * height_; }
    int cellOf(int x, int y) const { return x * width_ + y; }
    bool walkable(int cell) const { return spotOfCell_[static_cast<std::size_t>(cell)] >= 0; }

    int spotCount() const { return static_cast<int>(cellOfSpot_.size()); }
    // The spot of a walkable cell, or -1 for an obstacle.
    int spotOf(int cell) const { return spotOfCell_[static_cast<std::size_t>(cell)]; }
    int cellOfSpot(int spot) const { return cellOfSpot_[static_cast<std::size_t>(spot)]; }

    std::span<const Run> runs(Direction d) const { return lines_[index(d)].runs; }
    std::span<const std::uint16_t> runCells(Direction d) const { return lines_[index(d)].cells; }
    std::span<const std::uint16_t> runSpots(Direction d) const { return lines_[index(d)].spots; }

    friend bool operator==(const BoardShape& a, const BoardShape& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.spotOfCell_ == b.spotOfCell_;
    }

private:
    struct Lines {
        std::vector<Run> runs;
        std::vector<std::uint16_t> cells;
        std::vector<std::uint16_t> spots;
    };
    static std::size_t index(Direction d) { return static_cast<std::size_t>(d); }
    void addLine(Lines& lines, int first, int along, int length) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<int> spotOfCell_;
    std::vector<int> cellOfSpot_;
    Lines lines_[4];
};

}  // namespace model
