/*
 * Searches breadth first for the fewest swipes that end a board, in slices that can be resumed.
 * The tree of stored positions is also the queue: the constructor stores the start, expandNext()
 * takes the position at next_, plays the four swipes and stores what is new behind it. advance()
 * repeats that, checks the slice's bounds and adds up the time spent. Once done_ is set, further
 * calls change nothing.
 */
#include "model/EndingSearch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace model {
namespace {

// How many positions are expanded between two looks at the clock: a look costs about as
// much as one expansion, and a slice still ends within a few dozen microseconds of its share.
constexpr std::size_t kExpansionsPerClockLook = 32;

// std::to_string writes six decimals, so 1.0 arrives as "1.000000", is cut to "1." and ends as
// "1"; 0.25 stays "0.25". The decimal point stops the cut, so the zero of "10" survives.
std::string secondsText(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// The members depend on their order in the class: rules_ points into shape_, tree_ and key_ take
// their size from rules_, and there_ takes its size from here_.
EndingSearch::EndingSearch(BoardShape shape, int colourCount, Arrangement from, bool reachedBySwipe,
                           SearchLimits limits, ProgressReport progress)
    : shape_(std::move(shape)),
      rules_(shape_, colourCount),
      limits_(limits),
      progress_(std::move(progress)),
      tree_(rules_.keyBytes()),
      key_(rules_.keyBytes()),
      here_(std::move(from)),
      there_(here_.size()) {
    if (here_.size() != static_cast<std::size_t>(shape_.spotCount()))
        throw std::invalid_argument("an arrangement of " + std::to_string(here_.size()) +
                                    " spots on a board of " + std::to_string(shape_.spotCount()));
    // Such a board has ended already, so the answer is an empty list of swipes, which differs from
    // none.
    if (reachedBySwipe && !rules_.canMerge(here_.data())) {
        result_.swipes = std::vector<Direction>{};
        result_.positions = 1;
        done_ = true;
        return;
    }
    rules_.pack(here_.data(), key_.data());
    // The start has no parent; the direction passed with it stands for no swipe.
    tree_.reach(key_, SearchTree::kNone, Direction::Right);
    result_.positions = 1;
}

bool EndingSearch::advance(const SearchSlice& slice) {
    if (done_) return true;
    const Clock::time_point start = Clock::now();
    const auto elapsed = [&start] {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    for (std::size_t expanded = 0;; ++expanded) {
        if (slice.maxPositions > 0 && expanded >= slice.maxPositions) break;
        // The clock is first read after 32 expansions, so even a slice with a tiny time share
        // moves the search on.
        if (expanded % kExpansionsPerClockLook == 0 && expanded > 0) {
            const double now = elapsed();
            // The limit covers all slices, so the earlier ones' time is added; the slice's own
            // share is compared with this call's time alone.
            if (stopAtLimit(seconds_ + now)) break;
            if (slice.maxSeconds > 0.0 && now >= slice.maxSeconds) break;
            report(seconds_ + now);
        }
        if (expandNext()) break;
    }
    const double spent = elapsed();
    seconds_ += spent;
    longestSlice_ = std::max(longestSlice_, spent);
    result_.positions = tree_.size();
    return done_;
}

void EndingSearch::report(double secondsNow) {
    // The last test matters when nothing is left to play on: next_ would then name a position the
    // tree does not hold.
    if (!progress_ || secondsNow < nextReport_ || next_ >= tree_.size()) return;
    progress_({tree_.size(), tree_.depth(next_), secondsNow});
    nextReport_ = secondsNow + 0.2;
}

bool EndingSearch::stopAtLimit(double secondsNow) {
    if (limits_.maxSeconds > 0.0 && secondsNow >= limits_.maxSeconds) {
        result_.stopped = {"it ran for the limit of " + secondsText(limits_.maxSeconds) + " s"};
        done_ = true;
    }
    return done_;
}

bool EndingSearch::expandNext() {
    if (next_ >= tree_.size()) {
        done_ = true;  // everything reachable has been seen: no ending
        return true;
    }
    // Tested after the empty queue, so a search that finishes exactly at the limit still counts as
    // complete. One expansion can add four positions: with a limit of 10 and 9 stored, the tree
    // may grow to 13.
    if (tree_.size() >= limits_.maxPositions) {
        result_.stopped = {"it reached the limit of " + std::to_string(limits_.maxPositions) +
                           " positions"};
        done_ = true;
        return true;
    }
    const std::uint32_t id = next_++;
    rules_.unpack(tree_.key(id).data(), here_.data());
    for (const Direction d : kDirections) {
        rules_.swipe(here_.data(), d, there_.data());
        // Positions are expanded in order of depth, so the first ending met is a shortest one. It
        // is answered at once and never stored, which is why everything in the tree, save perhaps
        // the start, still has a merge.
        if (!rules_.canMerge(there_.data())) {
            std::vector<Direction> way = tree_.wayTo(id);
            way.push_back(d);
            result_.swipes = std::move(way);
            done_ = true;
            return true;
        }
        // A swipe that leads to a known arrangement, or moves nothing, adds no position here.
        rules_.pack(there_.data(), key_.data());
        tree_.reach(key_, id, d);
    }
    return false;
}

WayToEnd shortestEndingFrom(const BoardShape& shape, int colourCount, const Arrangement& from,
                            bool reachedBySwipe, const SearchLimits& limits,
                            const ProgressReport& progress) {
    EndingSearch search(shape, colourCount, from, reachedBySwipe, limits, progress);
    // The default slice has no bounds, so this single call runs until an answer or a limit.
    search.advance();
    return search.result();
}

}  // namespace model
