/*
 * Keeps one EndingSearch in step with the played board and turns its result into a verdict. Each
 * update() compares the live arrangement with the one kept; a difference drops the old search and
 * verdict, raises the position count and starts anew, with the first slice in the same call. A
 * finished verdict stays until the position changes or the board stops being playable.
 */
#include "host/BoardSearch.h"

#include <stdexcept>

#include "board/Grid.h"
#include "platform/Log.h"

namespace host {

BoardSearch::BoardSearch(SearchPace pace) : pace_(pace) {}

BoardSearch::~BoardSearch() = default;

void BoardSearch::forget() {
    // Repeated calls with nothing left to forget do not raise the count.
    if (grid_ || arrangement_) ++positionCount_;
    grid_ = {};
    shape_.reset();
    arrangement_.reset();
    search_.reset();
    verdict_.reset();
}

bool BoardSearch::update() {
    Grid* grid = playedBoard();
    if (!grid || !grid->AnyMergesAvailable()) {
        forget();
        return false;
    }
    if (grid != grid_.get()) {
        forget();
        try {
            shape_ = liveShape(*grid);
        } catch (const std::invalid_argument& e) {
            platform::Log::warning(std::string("The board cannot be searched: ") + e.what());
        }
        // Kept even when the shape failed, so an unsearchable board is warned about once and not
        // every frame.
        grid_ = grid;
    }
    if (!shape_) return false;
    std::optional<LiveArrangement> now = liveArrangement(*grid, *shape_);
    if (now != arrangement_) {
        ++positionCount_;
        arrangement_ = std::move(now);
        verdict_.reset();
        search_.reset();
        if (arrangement_)
            search_ = std::make_unique<model::EndingSearch>(
                *shape_, arrangement_->colourCount, arrangement_->spots, false, pace_.limits);
    }
    if (!search_) return false;
    if (!search_->advance(pace_.slice)) return true;

    const model::WayToEnd& way = search_->result();
    BoardVerdict verdict;
    if (way.swipes && !way.swipes->empty()) {
        verdict.kind = BoardVerdict::Kind::Swipe;
        verdict.direction = way.swipes->front();
        verdict.swipesToEnd = static_cast<int>(way.swipes->size());
    } else {
        verdict.kind = way.stopped ? BoardVerdict::Kind::TooFar : BoardVerdict::Kind::NoEnding;
    }
    verdict.positions = search_->positions();
    verdict.seconds = search_->seconds();
    verdict.longestSliceSeconds = search_->longestSliceSeconds();
    // The figures above are read first because they go with the search. Listeners of OnVerdict
    // then find searching() false and verdict() already set.
    search_.reset();
    verdict_ = verdict;
    OnVerdict.raise(*verdict_);
    return true;
}

}  // namespace host
