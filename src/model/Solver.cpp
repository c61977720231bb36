#include "model/Solver.h"

#include <algorithm>
#include <limits>

#include "model/PositionTable.h"
#include "model/Rules.h"

namespace model {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// Writes `value` seven bits a byte, low bits first; returns the byte after it.
std::uint8_t* putNumber(std::uint8_t* out, std::uint64_t value) {
    while (value >= 0x80) {
        *out++ = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<std::uint8_t>(value);
    return out;
}

std::uint64_t takeNumber(const std::uint8_t*& in) {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *in++;
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return value;
    }
}

// A board's towers as bytes: for each occupied cell its number (from the previous one),
// its floor count, and each floor's colour and level. Score and ending are not part of it.
void encode(const Board& board, std::vector<std::uint8_t>& key) {
    // Room for the longest numbers: 3 bytes for a cell's step and for a count (boards have
    // at most 65535 cells, towers 65536 floors), 1 + 5 for a floor.
    std::size_t room = 0;
    for (int cell = 0; cell < board.cellCount(); ++cell)
        room += 6 + 6 * board.tower(cell).size();
    if (key.size() < room) key.resize(room);
    std::uint8_t* out = key.data();
    int previous = -1;
    for (int cell = 0; cell < board.cellCount(); ++cell) {
        const auto tower = board.tower(cell);
        if (tower.empty()) continue;
        out = putNumber(out, static_cast<std::uint64_t>(cell - previous));
        previous = cell;
        out = putNumber(out, tower.size());
        for (const Floor& floor : tower) {
            *out++ = floor.colour;
            out = putNumber(out, static_cast<std::uint32_t>(floor.level));
        }
    }
    key.resize(static_cast<std::size_t>(out - key.data()));
}

void decode(std::span<const std::uint8_t> key, int cellCount, Board& board,
            std::vector<Floor>& floors) {
    board = Board(cellCount);
    const std::uint8_t* in = key.data();
    const std::uint8_t* end = in + key.size();
    int cell = -1;
    while (in < end) {
        cell += static_cast<int>(takeNumber(in));
        floors.resize(static_cast<std::size_t>(takeNumber(in)));
        for (Floor& floor : floors) {
            floor.colour = *in++;
            floor.level = static_cast<std::int32_t>(takeNumber(in));
        }
        board.setTower(cell, floors);
    }
}

}  // namespace

SolveResult solve(const Level& level, const Tuning& tuning, int maxDepth,
                  const SearchLimits& limits, const ProgressReport& progress) {
    Rules rules(level.shape(), tuning);
    SearchClock clock(limits, progress);
    SolveResult result;

    PositionTable table;
    std::vector<std::uint32_t> parent{kNone};
    std::vector<Direction> via{Direction::Right};
    std::vector<std::int32_t> score{level.start().score()};
    std::vector<std::uint8_t> key;
    encode(level.start(), key);
    table.insert(key);

    const auto wayTo = [&](std::uint32_t id) {
        std::vector<Direction> way;
        for (; parent[id] != kNone; id = parent[id])
            way.push_back(via[id]);
        std::reverse(way.begin(), way.end());
        return way;
    };

    std::vector<std::uint32_t> frontier{0};
    std::vector<std::uint32_t> nextFrontier;
    std::vector<Floor> floors;
    Board here;
    Board there;
    for (int length = 1;
         (maxDepth == 0 || length <= maxDepth) && result.solutions.empty() && !frontier.empty();
         ++length) {
        nextFrontier.clear();
        for (const std::uint32_t id : frontier) {
            if ((result.stopped = clock.tick(table.size(), length - 1))) break;
            decode(table.key(id), level.shape().cellCount(), here, floors);
            here.setScore(score[id]);
            for (const Direction d : kDirections) {
                rules.swipe(here, d, there);
                ++result.movesPlayed;
                if (there.ended()) {
                    std::vector<Direction> way = wayTo(id);
                    way.push_back(d);
                    result.solutions.push_back({std::move(way), there});
                    continue;
                }
                encode(there, key);
                const PositionTable::Entry entry = table.insert(key);
                if (!entry.added) continue;
                parent.push_back(id);
                via.push_back(d);
                score.push_back(there.score());
                nextFrontier.push_back(entry.id);
            }
        }
        // Solutions found in a length not tried in full are shortest ones, but maybe not all.
        if (result.stopped) break;
        result.depthSearched = length;
        std::swap(frontier, nextFrontier);
    }
    result.positions = table.size();
    return result;
}

}  // namespace model
