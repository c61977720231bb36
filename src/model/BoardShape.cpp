/*
 * Numbers the walkable cells as spots and works out, for each swipe direction, the unbroken runs
 * of walkable cells. Each run is stored from its far end back, as cells and as spots side by side,
 * so a swipe just walks the list without looking for obstacles.
 */
#include "model/BoardShape.h"

#include <algorithm>
#include <stdexcept>

#include "format/LevelFile.h"

namespace model {

BoardShape::BoardShape(int width, int height, std::vector<bool> walkable)
    : width_(width), height_(height) {
    if (width < 1 || height < 1) throw std::invalid_argument("a board has at least one cell");
    // Runs store cell and spot numbers in 16 bits. The limit also keeps the int product in the
    // next check from overflowing.
    if (static_cast<long>(width) * height > 65535)
        throw std::invalid_argument("a board has at most 65535 cells");
    if (walkable.size() != static_cast<std::size_t>(width * height))
        throw std::invalid_argument("one walkable flag per cell");
    // Obstacles keep -1. Numbering has to be finished before the lines are added, because addLine
    // stores spot numbers.
    spotOfCell_.assign(walkable.size(), -1);
    for (std::size_t cell = 0; cell < walkable.size(); ++cell) {
        if (!walkable[cell]) continue;
        spotOfCell_[cell] = static_cast<int>(cellOfSpot_.size());
        cellOfSpot_.push_back(static_cast<int>(cell));
    }
    // The scans of the game: which lines, from which cell, along which step.
    for (int x = 0; x < height_; ++x) {
        addLine(lines_[index(Direction::Right)], cellOf(x, 0), 1, width_);
        addLine(lines_[index(Direction::Left)], cellOf(x, width_ - 1), -1, width_);
    }
    // Here x counts rows and y columns, so a vertical step is a whole width.
    for (int y = 0; y < width_; ++y) {
        addLine(lines_[index(Direction::Up)], cellOf(height_ - 1, y), -width_, height_);
        addLine(lines_[index(Direction::Down)], cellOf(0, y), width_, height_);
    }
}

// With width 4 and only cell 2 blocked in row 0, the Right scan stores cells 1, 0, 3 with runs {0,
// 2} and {2, 3}.
void BoardShape::addLine(Lines& lines, int first, int along, int length) const {
    std::vector<int> run;  // in scan order
    const auto flush = [&] {
        if (run.empty()) return;
        const auto begin = static_cast<std::uint32_t>(lines.cells.size());
        // Reversed because the scan moves in the swipe's direction, while a swipe settles the far
        // end first.
        for (auto cell = run.rbegin(); cell != run.rend(); ++cell) {
            lines.cells.push_back(static_cast<std::uint16_t>(*cell));
            lines.spots.push_back(static_cast<std::uint16_t>(spotOf(*cell)));
        }
        lines.runs.push_back({begin, static_cast<std::uint32_t>(lines.cells.size())});
        run.clear();
    };
    for (int k = 0, cell = first; k < length; ++k, cell += along) {
        if (walkable(cell)) {
            run.push_back(cell);
        } else {
            flush();
        }
    }
    // Closes a run that reaches the board's edge, where no obstacle ends it.
    flush();
}

// Flattens the rows in order, so a flag's index is its cell number; a total other than width times
// height makes the constructor throw.
BoardShape BoardShape::of(const LevelDescription& level) {
    std::vector<bool> walkable;
    for (const auto& row : level.rows) {
        for (const CellSpec& cell : row)
            walkable.push_back(cell.kind != CellSpec::Kind::Obstacle);
    }
    return BoardShape(static_cast<int>(level.width()), static_cast<int>(level.height()),
                      std::move(walkable));
}

}  // namespace model
