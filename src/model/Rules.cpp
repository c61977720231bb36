#include "model/Rules.h"

#include <algorithm>
#include <array>
#include <limits>

#include "board/Building.h"
#include "platform/tween/TweenCore.h"

namespace model {
namespace {

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Most towers are a lone building: one push is quicker than a range insert.
void appendFloors(std::vector<Floor>& to, const Floor* floors, std::uint32_t count) {
    if (count == 1) {
        to.push_back(*floors);
    } else {
        to.insert(to.end(), floors, floors + count);
    }
}

// Copies are made in completion callbacks, after every tween of the command.
constexpr std::uint64_t kCopiesMadeLater = 1ULL << 62;

}  // namespace

const char* textOf(Notice notice) {
    return notice == Notice::Plus100 ? "+100" : "2x";
}

std::int32_t combinedLevel(std::int32_t climbing, std::int32_t tower) {
    const std::int32_t sum = saturatingAdd(climbing, tower);
    return climbing == tower ? saturatingAdd(sum, sum) : sum;
}

std::int32_t scoreAfter(std::int32_t score, Notice notice) {
    return saturatingAdd(score, notice == Notice::Plus100 ? 100 : score);
}

Rules::Rules(BoardShape shape, Tuning tuning)
    : shape_(std::move(shape)), tuning_(tuning), clock_(tuning) {}

void Rules::sortByMoment(auto& list) {
    if (list.size() < 2) return;
    const auto before = [](const auto& a, const auto& b) {
        if (a.moment.frame != b.moment.frame) return a.moment.frame < b.moment.frame;
        if (a.moment.offset != b.moment.offset) return a.moment.offset < b.moment.offset;
        return a.order < b.order;
    };
    std::sort(list.begin(), list.end(), before);
    // Within a frame, ends that differ by rounding alone are one moment: creation order decides.
    for (std::size_t first = 0; first < list.size();) {
        std::size_t last = first + 1;
        while (last < list.size() && list[last].moment.frame == list[first].moment.frame &&
               list[last].moment.offset - list[first].moment.offset <=
                   platform::kTweenTimeEpsilon) {
            ++last;
        }
        std::sort(list.begin() + static_cast<std::ptrdiff_t>(first),
                  list.begin() + static_cast<std::ptrdiff_t>(last),
                  [](const auto& a, const auto& b) { return a.order < b.order; });
        first = last;
    }
}

Board Rules::swipe(const Board& from, Direction direction, std::vector<Notice>* notices) {
    Board to;
    swipe(from, direction, to, notices);
    return to;
}

void Rules::swipe(const Board& from, Direction direction, Board& to, std::vector<Notice>* notices) {
    if (&from == &to) throw std::invalid_argument("swipe into another board");
    if (from.cellCount() != shape_.cellCount())
        throw std::invalid_argument("the board does not fit the rules' shape");
    to.cells_.assign(from.cells_.size(), {});
    to.floors_.clear();
    notices_.clear();
    copyOrder_ = kCopiesMadeLater;

    const auto cells = shape_.runCells(direction);
    std::uint64_t order = 0;
    for (const BoardShape::Run& run : shape_.runs(direction)) {
        std::uint32_t nextCell = run.begin;
        std::uint32_t anchor = 0;  // the cell of the tower the run's buildings climb onto
        bool anchored = false;
        Colour anchorColour = 0;
        // The landing notice of a lone climber, until another one climbs on top of it.
        std::size_t coverable = std::numeric_limits<std::size_t>::max();
        for (std::uint32_t i = run.begin; i < run.end; ++i) {
            const Board::Slot& slot = from.cells_[cells[i]];
            if (slot.count == 0) continue;
            const Floor* floors = from.floors_.data() + slot.first;
            ++order;
            if (!anchored || floors[0].colour != anchorColour) {
                if (anchored) finishRun(to, anchor);
                anchor = cells[nextCell++];
                anchored = true;
                anchorColour = floors[0].colour;
                coverable = std::numeric_limits<std::size_t>::max();
                Board::Slot& tower = to.cells_[anchor];
                tower.first = static_cast<std::uint32_t>(to.floors_.size());
                tower.count = slot.count;
                appendFloors(to.floors_, floors, slot.count);
                continue;
            }
            // Climbs onto the anchor's tower, which is the last one written so far.
            Board::Slot& tower = to.cells_[anchor];
            if (tower.count + slot.count > kMaxFloors)
                throw TowerTooTall("a tower would grow past " + std::to_string(kMaxFloors) +
                                   " floors");
            const std::int32_t climbing = floors[0].level;
            const std::int32_t below = to.floors_[tower.first].level;
            to.floors_[tower.first].level = combinedLevel(climbing, below);
            appendFloors(to.floors_, floors, slot.count);
            tower.count += slot.count;

            if (coverable < notices_.size()) notices_[coverable].live = false;
            coverable = std::numeric_limits<std::size_t>::max();
            const int carried = static_cast<int>(slot.count) - 1;
            if (carried == 0) {
                coverable = notices_.size();
                notices_.push_back({clock_.loneStackLanded(), order, Notice::Plus100, true});
            } else if (climbing != below) {
                notices_.push_back(
                    {clock_.topCarriedFloorLanded(carried), order, Notice::Plus100, true});
            } else {
                doubleStacks_.push_back({clock_.topCarriedFloorDone(carried), order,
                                         floors[0].colour, climbing, carried});
            }
        }
        if (anchored) finishRun(to, anchor);
    }

    // The merge check: free buildings of one colour could still stack, wherever they stand.
    std::array<bool, 256> seen{};
    bool merge = false;
    int buildings = 0;
    for (const Board::Slot& slot : to.cells_) {
        if (slot.count == 0) continue;
        ++buildings;
        bool& colourSeen = seen[to.floors_[slot.first].colour];
        merge = merge || colourSeen;
        colourSeen = true;
    }
    to.ended_ = from.ended_ || (buildings > 0 && !merge);

    sortByMoment(notices_);
    to.score_ = from.score_;
    if (notices) notices->clear();
    for (const Timed& timed : notices_) {
        if (!timed.live) continue;
        to.score_ = scoreAfter(to.score_, timed.notice);
        if (notices) notices->push_back(timed.notice);
    }
}

void Rules::finishRun(Board& to, std::uint32_t anchor) {
    if (doubleStacks_.empty()) return;
    sortByMoment(doubleStacks_);
    Board::Slot& tower = to.cells_[anchor];
    for (const DoubleStack& stack : doubleStacks_) {
        // As the game: one copy per level of the stacking building, at most the game's bound.
        const auto copies = static_cast<std::uint32_t>(
            std::min<std::int32_t>(stack.level, Building::kMaxDoubleStackCopies));
        if (tower.count + static_cast<std::uint64_t>(copies) > kMaxFloors)
            throw TowerTooTall("a double stack would add " + std::to_string(copies) +
                               " floors to a tower of " + std::to_string(tower.count));
        to.floors_.insert(to.floors_.end(), copies, Floor{stack.colour, stack.level});
        tower.count += copies;
        const double drop = clock_.copyLanded(stack.carriedFloors, copies - 1);  // the last
        notices_.push_back(
            {clock_.fromCallback(stack.moment.frame, drop), copyOrder_++, Notice::Double, true});
    }
    doubleStacks_.clear();
}

}  // namespace model
