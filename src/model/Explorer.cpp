#include "model/Explorer.h"

#include <algorithm>
#include <limits>

#include "model/SearchTree.h"

namespace model {
namespace {

constexpr std::uint32_t kNone = SearchTree::kNone;

}  // namespace

Exploration explore(const Level& level, const SearchLimits& limits,
                    const ProgressReport& progress) {
    const BoardShape& shape = level.shape();
    const ArrangementRules rules(shape, level.colourCount());
    SearchClock clock(limits, progress);
    Exploration result;

    SearchTree tree(rules.keyBytes());
    std::vector<std::uint8_t> key(rules.keyBytes());
    Arrangement here = arrangementOf(shape, level.start());
    Arrangement there(here.size());
    rules.pack(here.data(), key.data());
    tree.reach(key, kNone, Direction::Right);

    // Per position: whether it still has a merge (else the board has ended on it), and,
    // once it has been played on, the four positions its swipes lead to.
    std::vector<bool> open{true};
    std::vector<std::uint32_t> next;

    std::uint32_t expanded = 0;
    for (; expanded < tree.size(); ++expanded) {
        if ((result.stopped = clock.tick(tree.size(), tree.depth(expanded)))) break;
        rules.unpack(tree.key(expanded).data(), here.data());
        for (const Direction d : kDirections) {
            rules.swipe(here.data(), d, there.data());
            const bool merges = rules.canMerge(there.data());
            rules.pack(there.data(), key.data());
            const PositionTable::Entry entry = tree.reach(key, expanded, d);
            if (entry.added) {
                // A position without merges that a swipe reached is an ending: kept, never
                // played on.
                open.push_back(merges);
                if (!merges) ++result.endings;
            }
            if (!merges && !result.shortestEnding) {
                std::vector<Direction> way = tree.wayTo(expanded);
                way.push_back(d);
                result.shortestEnding = std::move(way);
            }
            next.push_back(merges ? entry.id : kNone);  // kNone: this swipe ends the level
        }
        // Endings are not played on; skip them in order.
        while (expanded + 1 < tree.size() && !open[expanded + 1]) {
            ++expanded;
            next.insert(next.end(), 4, kNone);
        }
    }
    result.positions = tree.size();
    if (result.stopped) return result;

    // Dead ends: open positions from which no chain of swipes ends the level. Walk back
    // from every swipe that ends it.
    const auto n = static_cast<std::uint32_t>(tree.size());
    std::vector<std::uint32_t> firstIn(n + 1, 0);
    for (const std::uint32_t to : next) {
        if (to != kNone) ++firstIn[to + 1];
    }
    for (std::uint32_t i = 0; i < n; ++i)
        firstIn[i + 1] += firstIn[i];
    std::vector<std::uint32_t> sources(firstIn[n]);
    std::vector<std::uint32_t> fill(firstIn.begin(), firstIn.end() - 1);
    for (std::size_t edge = 0; edge < next.size(); ++edge) {
        if (next[edge] != kNone) sources[fill[next[edge]]++] = static_cast<std::uint32_t>(edge / 4);
    }
    std::vector<bool> canEnd(n, false);
    std::vector<std::uint32_t> queue;
    for (std::uint32_t id = 0; id < n; ++id) {
        const bool endsHere = !open[id];
        const bool swipeEnds =
            open[id] &&
            std::any_of(next.begin() + std::size_t{id} * 4, next.begin() + std::size_t{id} * 4 + 4,
                        [](std::uint32_t to) { return to == kNone; });
        if (endsHere || swipeEnds) {
            canEnd[id] = true;
            queue.push_back(id);
        }
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const std::uint32_t id = queue[i];
        for (std::uint32_t k = firstIn[id]; k < firstIn[id + 1]; ++k) {
            const std::uint32_t from = sources[k];
            if (canEnd[from]) continue;
            canEnd[from] = true;
            queue.push_back(from);
        }
    }
    for (std::uint32_t id = 0; id < n; ++id) {
        if (canEnd[id]) continue;
        // Ids follow the breadth-first order: the first dead end is a nearest one.
        if (result.deadEnds++ == 0) result.wayIntoDeadEnd = tree.wayTo(id);
    }
    return result;
}

}  // namespace model
