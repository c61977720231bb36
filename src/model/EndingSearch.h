#pragma once

// The shortest way to end a level from one position, searched breadth first (right, left,
// up, down at every position, each position stored once) a slice at a time, so that a game
// can search while it goes on drawing: a slice stops after its share of time or positions
// and the next one goes on from there. The same search answers two questions:
//
// - the hint: the first swipe of a shortest ending, and how many swipes it takes;
// - the dead end: when the search has seen every position the start can reach and none of
//   them ends the level, no sequence of swipes ever ends it from here.
//
// Limits bound the whole search (positions stored, and time spent in its slices, not time
// since it began). A search stopped at a limit proves nothing: it may simply not have got
// far enough.
//
//   model::EndingSearch search(shape, colours, arrangement, true, {500'000, 1.0});
//   while (!search.advance({.maxSeconds = 0.002})) drawAFrame();
//   if (search.provesNoEnding()) ...

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "format/Direction.h"
#include "model/Arrangement.h"
#include "model/BoardShape.h"
#include "model/Search.h"
#include "model/SearchTree.h"

namespace model {

// What a search found. `swipes`: a shortest ending (empty when the position has ended
// already), none when it found none, because there is none or because it `stopped` first.
struct WayToEnd {
    Stop stopped;
    std::optional<std::vector<Direction>> swipes;
    std::size_t positions = 0;
};

// How much one call of EndingSearch::advance() may do; 0 leaves that bound out.
struct SearchSlice {
    double maxSeconds = 0.0;
    std::size_t maxPositions = 0;  // positions expanded (played on) in this slice
};

class EndingSearch {
public:
    // `reachedBySwipe`: the position came from a swipe, so that one without merges has
    // ended already; false for a level's start, where the first swipe ends such a board.
    // Throws std::invalid_argument when `from` does not have one entry per spot of `shape`.
    EndingSearch(BoardShape shape, int colourCount, Arrangement from, bool reachedBySwipe,
                 SearchLimits limits = {}, ProgressReport progress = {});
    // The rules keep a pointer to the shape: the search stays where it was made.
    EndingSearch(const EndingSearch&) = delete;
    EndingSearch& operator=(const EndingSearch&) = delete;

    // Searches on until the answer is known, a limit stops the search, or the slice is used
    // up; answers whether the search is over. Once over, it does nothing more.
    bool advance(const SearchSlice& slice = {});

    bool done() const { return done_; }
    // The answer so far; final once done().
    const WayToEnd& result() const { return result_; }
    // Done, complete, and no ending: the position is a dead end.
    bool provesNoEnding() const { return done_ && !result_.stopped && !result_.swipes; }

    std::size_t positions() const { return tree_.size(); }
    // Time spent in advance() so far, and in its longest call.
    double seconds() const { return seconds_; }
    double longestSliceSeconds() const { return longestSlice_; }

private:
    using Clock = std::chrono::steady_clock;
    // Plays the four swipes from the next position in line; true when that ended the search.
    bool expandNext();
    bool stopAtLimit(double secondsNow);
    void report(double secondsNow);

    BoardShape shape_;
    ArrangementRules rules_;
    SearchLimits limits_;
    ProgressReport progress_;
    SearchTree tree_;
    std::vector<std::uint8_t> key_;
    Arrangement here_;
    Arrangement there_;
    std::uint32_t next_ = 0;  // the next position to expand
    WayToEnd result_;
    bool done_ = false;
    double seconds_ = 0.0;
    double longestSlice_ = 0.0;
    double nextReport_ = 0.5;  // quick searches report nothing
};

// The whole search in one go.
WayToEnd shortestEndingFrom(const BoardShape& shape, int colourCount, const Arrangement& from,
                            bool reachedBySwipe, const SearchLimits& limits = {},
                            const ProgressReport& progress = {});

}  // namespace model
