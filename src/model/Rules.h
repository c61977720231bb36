#pragma once

// The game's rules on plain values: one swipe moves every building as far as it goes and
// stacks buildings of one colour, exactly as the game resolves it, with the score its
// notices give and the ending its merge check finds. What the game and the model share is
// written once, under rules/: the levels of a stacking and the double stack's copies
// (Stacking.h), the notices and the score (Notices.h), the merge check (MergeCheck.h) and
// the motion's timings (MoveTimings.h).
//
// - Each run of walkable cells settles from its far end: the building nearest the end takes
//   the end cell; a following building of the colour of the last one that took a cell
//   climbs onto that tower, with everything it carries; one of another colour takes the
//   next cell back.
// - The tower's level becomes the sum of the two levels, doubled when they are equal,
//   saturating at the 32-bit limit. The climbing building keeps its own level.
// - A double stack (equal levels) by a building that carries floors puts as many copies of
//   that building (its colour and level) as its level on top of the merged tower as it
//   stands when the copies come, after every building that climbed onto the tower in the
//   same swipe.
// - Notices, in the order the game shows them: "+100" for the topmost lone building that
//   climbed onto a tower, "+100" for every climbing building that carries floors (when its
//   top floor lands), "2x" for every double stack with copies (when its last copy lands);
//   "+100" adds 100 to the score, "2x" doubles it, both saturating at the 32-bit limit.
// - The swipe after which no two free buildings share a colour ends the board (also when
//   the board is full: the game's end is raised at once then).
//
// A Rules object keeps scratch space between swipes: use one per thread.

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "format/Direction.h"
#include "model/Board.h"
#include "model/BoardShape.h"
#include "model/MoveClock.h"
#include "model/Tuning.h"
#include "rules/Notices.h"

namespace model {

using rules::Notice;
using rules::textOf;  // "+100", "2x"

// A swipe would build a tower taller than the game can follow (kMaxFloors floors).
class TowerTooTall : public std::length_error {
public:
    using std::length_error::length_error;
};

inline constexpr std::uint32_t kMaxFloors = 1U << 16;

class Rules {
public:
    explicit Rules(BoardShape shape, Tuning tuning = {});

    const BoardShape& shape() const { return shape_; }
    const Tuning& tuning() const { return tuning_; }

    // Plays one swipe from `from` and writes the board it leads to into `to` (which must be
    // another object; its storage is reused). `notices`, when given, receives the swipe's
    // notices in order. Throws TowerTooTall.
    void swipe(const Board& from, Direction direction, Board& to,
               std::vector<Notice>* notices = nullptr);
    Board swipe(const Board& from, Direction direction, std::vector<Notice>* notices = nullptr);

private:
    struct Timed {
        Moment moment;
        std::uint64_t order;  // creation order of the tween that ends then
        Notice notice;
    };
    struct DoubleStack {
        Moment moment;  // when its floors are done and its copies start
        std::uint64_t order;
        Colour colour;
        std::int32_t level;
        int carriedFloors;
    };

    // Drops the copies of the tower's double stacks on top of it, making room for them in
    // `to`'s floors (which may move); returns how many floors are used then.
    std::uint32_t dropCopies(Board& to, Board::Slot& tower, std::uint32_t floorsUsed);
    // The score after the swipe's notices, which go into `notices` when it is given.
    std::int32_t scoreNotices(std::int32_t score, int loneNotices, std::vector<Notice>* notices);
    static void sortByMoment(auto& list);

    BoardShape shape_;
    Tuning tuning_;
    MoveClock clock_;
    // The notices of carrying climbers and of double stacks; lone climbers' are only counted.
    std::vector<Timed> notices_;
    bool doubled_ = false;  // a "2x" among notices_
    std::vector<DoubleStack> doubleStacks_;
    std::uint64_t copyOrder_ = 0;
};

}  // namespace model
