#pragma once

// The search behind the hint and the dead-end check: the position of the board being
// played (LivePosition.h), searched by the rules model for a shortest ending
// (model::EndingSearch) a slice at a time, so that no frame waits for it.
//
// - update() once a frame, after the world's frame: it looks at the played board, starts a
//   new search whenever the position has changed (the level started, a swipe resolved, an
//   undo, a retry, the next level: a swipe's state changes at once, so the search of the
//   position after it runs while its move still plays), and searches for one slice.
// - The verdict belongs to the position the board stands in now: none while that one is
//   being searched, or when no board is being played or it has no merge left (it is ending).
// - A search that reaches its limits says so (TooFar) and claims nothing.
//
// It changes nothing of the game: the board, the move queue, the score and the random
// draws are untouched.

#include <cstdint>
#include <memory>
#include <optional>

#include "format/Direction.h"
#include "host/LivePosition.h"
#include "model/EndingSearch.h"
#include "platform/Event.h"
#include "platform/Handle.h"

class Grid;

namespace host {

struct BoardVerdict {
    enum class Kind {
        Swipe,     // `direction` starts a shortest ending, `swipesToEnd` swipes long
        NoEnding,  // no sequence of swipes ends the level from here: a dead end
        TooFar,    // the search stopped at its limits
    };
    Kind kind = Kind::TooFar;
    Direction direction = Direction::Right;
    int swipesToEnd = 0;
    // What the search took: positions stored, seconds in all its slices, and in the longest.
    std::size_t positions = 0;
    double seconds = 0.0;
    double longestSliceSeconds = 0.0;
};

// How much a search may do: in each frame, and in all.
struct SearchPace {
    model::SearchSlice slice;
    model::SearchLimits limits;
};

// For the hosts that show the game to a player: 2 ms of each frame, a million positions or a
// second and a half of searching at most (the shipped levels need well under 100,000).
inline constexpr SearchPace kFramePace{{0.002, 0}, {1'000'000, 1.5}};
// For headless tools and tests: each search whole within its frame, bounded by positions
// alone, so that the same swipes give the same frames on any machine.
inline constexpr SearchPace kWholePace{{0.0, 0}, {1'000'000, 0.0}};

class BoardSearch {
public:
    explicit BoardSearch(SearchPace pace = kFramePace);
    ~BoardSearch();
    BoardSearch(const BoardSearch&) = delete;
    BoardSearch& operator=(const BoardSearch&) = delete;

    // Answers whether a slice of searching ran.
    bool update();

    // A search is under way: the host should go on running frames until it is over.
    bool searching() const { return search_ != nullptr; }
    const std::optional<BoardVerdict>& verdict() const { return verdict_; }
    // The board the verdict is about, while one is played.
    Grid* board() const { return grid_.get(); }
    // Grows by one whenever the played position (or board) changes.
    std::uint64_t positionCount() const { return positionCount_; }

    // Raised when a search is over, with its verdict.
    platform::Event<const BoardVerdict&> OnVerdict;

private:
    void forget();

    SearchPace pace_;
    platform::Handle<Grid> grid_;
    std::optional<model::BoardShape> shape_;
    std::optional<LiveArrangement> arrangement_;
    std::unique_ptr<model::EndingSearch> search_;
    std::optional<BoardVerdict> verdict_;
    std::uint64_t positionCount_ = 0;
};

}  // namespace host
