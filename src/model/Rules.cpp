#include "model/Rules.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/tween/TweenCore.h"
#include "rules/MergeCheck.h"
#include "rules/Stacking.h"

namespace model {
namespace {

// Copies are made in completion callbacks, after every tween of the command.
constexpr std::uint64_t kCopiesMadeLater = 1ULL << 62;

// Most towers are a lone building: one store is quicker than a copy call.
void copyFloors(Floor* to, const Floor* from, std::uint32_t count) {
    if (count == 1) {
        *to = *from;
    } else {
        std::memcpy(to, from, count * sizeof(Floor));
    }
}

[[noreturn]] void climbTooTall() {
    throw TowerTooTall("a tower would grow past " + std::to_string(kMaxFloors) + " floors");
}

[[noreturn]] void copiesTooTall(std::uint32_t copies, std::uint32_t count) {
    throw TowerTooTall("a double stack would add " + std::to_string(copies) +
                       " floors to a tower of " + std::to_string(count));
}

}  // namespace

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
    // Cleared at once: a cell that no tower takes stays empty.
    static_assert(std::is_trivially_copyable_v<Board::Slot>);
    to.cells_.resize(from.cells_.size());
    std::memset(static_cast<void*>(to.cells_.data()), 0, to.cells_.size() * sizeof(Board::Slot));
    notices_.clear();
    doubled_ = false;
    copyOrder_ = kCopiesMadeLater;

    // Every tower's floors are a range of their own, so the swipe's towers fit in as many
    // floors as `from` keeps; only double stacks' copies need more.
    if (to.floors_.size() < from.floors_.size()) to.floors_.resize(from.floors_.size());
    const Board::Slot* in = from.cells_.data();
    const Floor* inFloors = from.floors_.data();
    Board::Slot* out = to.cells_.data();
    Floor* outFloors = to.floors_.data();
    std::uint32_t floorsUsed = 0;

    // Found on the way, from the colour of each tower set down.
    rules::MergeCheck<rules::ColourNumbers> merges;
    int loneNotices = 0;
    const std::uint16_t* cells = shape_.runCells(direction).data();
    for (const BoardShape::Run& run : shape_.runs(direction)) {
        std::uint32_t nextCell = run.begin;
        Board::Slot* anchor = nullptr;  // the tower the run's buildings climb onto
        int anchorColour = -1;          // none yet
        // Only the topmost lone climber of a tower shows its notice: whether it is on top.
        bool loneOnTop = false;
        const auto finishTower = [&] {
            loneNotices += loneOnTop ? 1 : 0;
            if (!doubleStacks_.empty()) {
                floorsUsed = dropCopies(to, *anchor, floorsUsed);
                outFloors = to.floors_.data();
            }
        };
        // A building's place in the scan stands for its creation order: `i` grows with it.
        for (std::uint32_t i = run.begin; i < run.end; ++i) {
            const Board::Slot slot = in[cells[i]];
            if (slot.count == 0) continue;
            const Floor* floors = inFloors + slot.first;
            const Colour colour = floors[0].colour;
            if (colour != anchorColour) {
                if (anchor != nullptr) finishTower();
                anchor = out + cells[nextCell++];
                anchorColour = colour;
                loneOnTop = false;
                merges.see(colour);
                *anchor = {floorsUsed, slot.count};
                copyFloors(outFloors + floorsUsed, floors, slot.count);
                floorsUsed += slot.count;
                continue;
            }
            // Climbs onto the anchor's tower, which is the last one written so far.
            if (anchor->count + slot.count > kMaxFloors) climbTooTall();
            const std::int32_t climbing = floors[0].level;
            Floor& bottom = outFloors[anchor->first];
            const std::int32_t below = bottom.level;
            bottom.level = rules::combinedLevel(climbing, below);
            copyFloors(outFloors + floorsUsed, floors, slot.count);
            floorsUsed += slot.count;
            anchor->count += slot.count;

            const int carried = static_cast<int>(slot.count) - 1;
            loneOnTop = carried == 0;
            if (carried == 0) continue;
            if (!rules::isDoubleStack(climbing, below)) {
                notices_.push_back({clock_.topCarriedFloorLanded(carried), i, Notice::Plus100});
            } else {
                doubleStacks_.push_back(
                    {clock_.topCarriedFloorDone(carried), i, colour, climbing, carried});
            }
        }
        if (anchor != nullptr) finishTower();
    }
    to.floors_.resize(floorsUsed);

    to.ended_ = from.ended_ || (floorsUsed > 0 && !merges.mergeLeft());
    to.score_ = scoreNotices(from.score_, loneNotices, notices);
}

std::int32_t Rules::scoreNotices(std::int32_t score, int loneNotices,
                                 std::vector<Notice>* notices) {
    // "+100"s one after another add up in any order. Lone climbers' notices come before
    // every "2x": they end on an earlier frame than any copy, since copies start only after
    // a carrying climber has landed, and it lands later than a lone one.
    const auto addHundreds = [&](std::int64_t count) {
        if (notices)
            notices->insert(notices->end(), static_cast<std::size_t>(count), Notice::Plus100);
        score = rules::scoreAfterPlus100s(score, count);
    };
    if (notices) notices->clear();
    if (!doubled_) {
        addHundreds(static_cast<std::int64_t>(loneNotices) +
                    static_cast<std::int64_t>(notices_.size()));
        return score;
    }
    addHundreds(loneNotices);
    sortByMoment(notices_);
    for (const Timed& timed : notices_) {
        score = rules::scoreAfter(score, timed.notice);
        if (notices) notices->push_back(timed.notice);
    }
    return score;
}

std::uint32_t Rules::dropCopies(Board& to, Board::Slot& tower, std::uint32_t floorsUsed) {
    sortByMoment(doubleStacks_);
    for (const DoubleStack& stack : doubleStacks_) {
        const auto copies = static_cast<std::uint32_t>(rules::doubleStackCopies(stack.level));
        if (tower.count + static_cast<std::uint64_t>(copies) > kMaxFloors)
            copiesTooTall(copies, tower.count);
        // Room for the copies besides the floors still to come.
        to.floors_.resize(to.floors_.size() + copies);
        std::fill_n(to.floors_.begin() + floorsUsed, copies, Floor{stack.colour, stack.level});
        floorsUsed += copies;
        tower.count += copies;
        const double drop = clock_.copyLanded(stack.carriedFloors, copies - 1);  // the last
        notices_.push_back(
            {clock_.fromCallback(stack.moment.frame, drop), copyOrder_++, Notice::Double});
        doubled_ = true;
    }
    doubleStacks_.clear();
    return floorsUsed;
}

}  // namespace model
