/*
 * Translates a level file into the numbers the rules work with, and boards back into the file's
 * notation. The constructor builds the shape, then the colour letters, then the start board, each
 * step using the one before. The describing methods go the other way, from colour numbers to
 * letters.
 */
#include "model/Level.h"

#include <algorithm>
#include <stdexcept>

#include "format/Notation.h"

namespace model {

Level::Level(const LevelDescription& level) : shape_(BoardShape::of(level)) {
    // Number 0 is kept for a letter the palette lacks, so colours run from 1 to 255 at most.
    if (level.palette.size() > 255)
        throw std::invalid_argument("the rules model follows at most 255 colours");
    // Has to be filled before the towers are built, because colourOf() searches this list.
    for (const auto& [letter, colour] : level.palette)
        letters_.push_back(letter);
    start_ = Board(shape_.cellCount());
    std::vector<Floor> floors;
    for (std::size_t x = 0; x < level.rows.size(); ++x) {
        for (std::size_t y = 0; y < level.rows[x].size(); ++y) {
            const CellSpec& spec = level.rows[x][y];
            // Obstacles are already in the shape, and empty cells need no tower.
            if (spec.kind != CellSpec::Kind::Building) continue;
            floors.clear();
            for (const FloorSpec& floor : spec.floors)
                floors.push_back({colourOf(floor.letter), floor.level});
            start_.setTower(shape_.cellOf(static_cast<int>(x), static_cast<int>(y)), floors);
        }
    }
}

Colour Level::colourOf(char letter) const {
    const auto found = std::find(letters_.begin(), letters_.end(), letter);
    // With the letters b and r, b gives 1, r gives 2 and any other letter 0.
    return found == letters_.end() ? 0 : static_cast<Colour>(found - letters_.begin() + 1);
}

char Level::letterOf(Colour colour) const {
    // Colour 0 and numbers past the palette give '?' and never index the list.
    return colour >= 1 && colour <= letters_.size() ? letters_[colour - 1u] : '?';
}

std::string Level::describeTower(const Board& board, int cell) const {
    std::string text;
    for (const Floor& floor : board.tower(cell))
        appendFloor(text, letterOf(floor.colour), floor.level);
    return text;
}

std::vector<std::string> Level::describe(const Board& board, bool aligned) const {
    std::vector<std::vector<std::string>> tokens(static_cast<std::size_t>(shape_.height()));
    for (int x = 0; x < shape_.height(); ++x) {
        for (int y = 0; y < shape_.width(); ++y) {
            const int cell = shape_.cellOf(x, y);
            // The shape is asked first, so the board is only consulted for walkable cells.
            tokens[static_cast<std::size_t>(x)].push_back(
                !shape_.walkable(cell) ? std::string(kObstacleToken)
                : board.occupied(cell) ? describeTower(board, cell)
                                       : std::string(kEmptyCellToken));
        }
    }
    return notationRows(tokens, aligned);
}

}  // namespace model
