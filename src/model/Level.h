#pragma once

// A level file as the rules model sees it: the board's shape, the palette letters in the
// order that numbers the colours, and the start position.
//
// Colour c (from 1) is letters()[c - 1]; the letters are taken in the palette's own
// order (upper case before lower case), so one file always numbers its colours alike.

#include <string>
#include <vector>

#include "format/LevelFile.h"
#include "model/Board.h"
#include "model/BoardShape.h"

namespace model {

class Level {
public:
    Level() = default;
    // Throws std::invalid_argument for a palette of more than 255 colours or a board the
    // shape refuses (see BoardShape).
    explicit Level(const LevelDescription& level);

    const BoardShape& shape() const { return shape_; }
    const std::vector<char>& letters() const { return letters_; }
    const Board& start() const { return start_; }
    int colourCount() const { return static_cast<int>(letters_.size()); }
    // The colour of a palette letter, or 0 when the palette lacks it.
    Colour colourOf(char letter) const;
    char letterOf(Colour colour) const;

    // The board in the level notation, one string per row: "." empty, "#" obstacle, a tower
    // bottom first ("r4+r1"). With `aligned`, the cells of a column line up, as the game's
    // own tools write them.
    std::vector<std::string> describe(const Board& board, bool aligned = false) const;
    std::string describeTower(const Board& board, int cell) const;

private:
    BoardShape shape_;
    std::vector<char> letters_;
    Board start_;
};

}  // namespace model
