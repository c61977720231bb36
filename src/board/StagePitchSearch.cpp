#include "board/StagePitchSearch.h"

#include <algorithm>

namespace {

// The step between the pitches tried.
constexpr float kPitchStep = 2.0f;
// A pitch must show more than the best so far by this much to replace it.
constexpr float kBetter = 1e-4f;

}  // namespace

StagePitchSearch::StagePitchSearch(IslandExtent island, StageFrame frame,
                                   std::vector<TowerBox> towers, float steepestPitch, float enough)
    : island_(island),
      frame_(frame),
      towers_(std::move(towers)),
      steepest_(std::max(frame.pitchDegrees, steepestPitch)),
      enough_(enough) {
    startPitch();
}

void StagePitchSearch::startPitch() {
    current_ = frameIsland(island_, frame_);
    tower_ = 0;
    least_ = 1.0f;
}

void StagePitchSearch::endPitch() {
    if (least_ > bestShare_ + kBetter) {
        best_ = current_;
        bestShare_ = least_;
    }
    frame_.pitchDegrees += kPitchStep;
    if (least_ >= enough_ || frame_.pitchDegrees > steepest_ + 1e-3f) {
        done_ = true;
        return;
    }
    startPitch();
}

bool StagePitchSearch::advance(std::size_t work) {
    std::size_t spent = 0;
    bool first = true;
    while (!done_) {
        if (tower_ == towers_.size()) {
            endPitch();
            continue;
        }
        if (!first && spent >= work) break;
        first = false;
        // A pitch that cannot beat the best so far is given up as soon as that shows.
        const float below = bestShare_ + kBetter;
        least_ = std::min(least_, clearShareOf(towers_, tower_, current_.position, below, &spent));
        ++tower_;
        if (least_ < below) tower_ = towers_.size();
    }
    return done_;
}
