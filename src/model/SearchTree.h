#pragma once

// The positions of a breadth-first search, each stored once, with the way back to the
// search's start from each: the position it was first reached from and the swipe that
// reached it. Ids follow the order in which positions were first reached.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "format/Direction.h"
#include "model/PositionTable.h"

namespace model {

class SearchTree {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    explicit SearchTree(std::size_t keyBytes) : table_(keyBytes) {}

    // Adds the position unless it is there, reached from `from` by `swipe` (kNone for the
    // start); its id either way.
    PositionTable::Entry reach(const std::vector<std::uint8_t>& key, std::uint32_t from,
                               Direction swipe) {
        const PositionTable::Entry entry = table_.insert(key);
        if (entry.added) {
            parent_.push_back(from);
            via_.push_back(swipe);
            depth_.push_back(from == kNone ? 0 : depth_[from] + 1);
        }
        return entry;
    }

    // The swipes from the start to the position.
    std::vector<Direction> wayTo(std::uint32_t id) const {
        std::vector<Direction> way;
        for (; parent_[id] != kNone; id = parent_[id])
            way.push_back(via_[id]);
        std::reverse(way.begin(), way.end());
        return way;
    }

    std::size_t size() const { return table_.size(); }
    int depth(std::uint32_t id) const { return depth_[id]; }
    std::span<const std::uint8_t> key(std::uint32_t id) const { return table_.key(id); }

private:
    PositionTable table_;
    std::vector<std::uint32_t> parent_;
    std::vector<Direction> via_;
    std::vector<int> depth_;
};

}  // namespace model
