#pragma once

// The search of StageFit for its pitch: from the first pitch down to the steepest, in steps,
// the first at which every tower shows at least `enough` of itself past the others, or the
// one at which the least shown share is largest. It goes a tower's share at a time, so that
// a board of many towers can spread it over frames; the answer does not depend on how.

#include <cstddef>
#include <vector>

#include "board/ClearSight.h"
#include "board/StageFraming.h"

class StagePitchSearch {
public:
    StagePitchSearch(IslandExtent island, StageFrame frame, std::vector<TowerBox> towers,
                     float steepestPitch, float enough);

    // Goes on until the pose is found or about `work` line tests are spent (at least one
    // tower's share); true once it is found.
    bool advance(std::size_t work);
    // The pose found (valid once advance() has said true).
    const StagePose& pose() const { return best_; }

private:
    void startPitch();
    void endPitch();

    IslandExtent island_;
    StageFrame frame_;
    std::vector<TowerBox> towers_;
    float steepest_;
    float enough_;
    StagePose current_{};
    std::size_t tower_ = 0;
    float least_ = 1.0f;
    StagePose best_{};
    float bestShare_ = -1.0f;
    bool done_ = false;
};
