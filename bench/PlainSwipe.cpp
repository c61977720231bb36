/*
 * Flattens a model board into one array of cells, then slides and stacks it in a single pass per
 * line. Each line is read from the edge the buildings move towards, and results go straight into
 * the caller's board, whose cell array must already match the source's size.
 */
#include "PlainSwipe.h"

#include <algorithm>
#include <limits>

#include "model/Level.h"

namespace {

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    // Summed in 64 bits, so the clamp sees the true total.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

PlainBoard plainBoardOf(const model::Level& level, const model::Board& board) {
    const model::BoardShape& shape = level.shape();
    PlainBoard plain{shape.width(), shape.height(),
                     std::vector<PlainCell>(static_cast<std::size_t>(shape.cellCount())),
                     board.score()};
    for (int cell = 0; cell < shape.cellCount(); ++cell) {
        PlainCell& to = plain.cells[static_cast<std::size_t>(cell)];
        to.obstacle = !shape.walkable(cell);
        const auto tower = board.tower(cell);
        if (tower.empty()) continue;
        // The front floor's colour and level stand for the whole tower.
        to.colour = tower.front().colour;
        to.level = tower.front().level;
        to.floors = static_cast<std::uint32_t>(tower.size());
    }
    return plain;
}

void plainSwipe(const PlainBoard& from, Direction direction, PlainBoard& to) {
    const bool rows = direction == Direction::Right || direction == Direction::Left;
    const int lines = rows ? from.height : from.width;
    const int length = rows ? from.width : from.height;
    const int across = rows ? from.width : 1;  // from one line to the next
    int along = rows ? 1 : from.width;         // from the far end back
    if (direction == Direction::Right || direction == Direction::Down) along = -along;
    const int farEnd = along < 0 ? (length - 1) * -along : 0;

    const PlainCell* in = from.cells.data();
    PlainCell* out = to.cells.data();
    std::int32_t score = from.score;
    for (int line = 0; line < lines; ++line) {
        const int first = line * across + farEnd;
        int write = first;
        int anchor = -1;
        bool climbed = false;
        for (int k = 0, cell = first; k < length; ++k, cell += along) {
            const PlainCell c = in[cell];
            if (c.obstacle) {
                // Empties the gap before the obstacle; sliding restarts behind it, and nothing
                // merges across it.
                for (; write != cell; write += along)
                    out[write] = {};
                out[cell] = c;
                write = cell + along;
                anchor = -1;
                climbed = false;
            } else if (c.colour == 0) {
                // The anchor survives a gap, so equal colours still meet across empty cells.
                continue;
            } else if (anchor >= 0 && out[anchor].colour == c.colour) {
                PlainCell& tower = out[anchor];
                const std::int32_t sum = saturatingAdd(c.level, tower.level);
                // Equal levels count double: 1 on 1 gives 4, while 1 on 2 gives 3.
                tower.level = c.level == tower.level ? saturatingAdd(sum, sum) : sum;
                tower.floors += c.floors;
                // A tower scores once per swipe, however many buildings join it.
                if (!climbed) score = saturatingAdd(score, 100);
                climbed = true;
            } else {
                out[write] = c;
                anchor = write;
                climbed = false;
                write += along;
            }
        }
        // Clears the rest of the line, which may hold cells from an earlier swipe.
        for (const int end = first + length * along; write != end; write += along)
            out[write] = {};
    }
    to.score = score;
}
