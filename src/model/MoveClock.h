#pragma once

// When the landings of one swipe happen, counted the way the game's tween system counts:
// in whole frames from the frame on which the move command runs, and within a frame by
// the exact time at which each tween reached its end. Two landings in one frame less than
// kTweenTimeEpsilon apart count as one moment; the one made first comes first.
//
// The durations are the building motion's own, computed in the same single-precision
// steps, so that the model orders the notices of a swipe exactly as the game shows them:
// - a lone building that stacks lands at T + 0.3 (hop) + 0.1 (wobble);
// - a stacking building that carries n floors leaves its notice to the top one, whose hop
//   ends at T (1 + 0.1 n) + T 0.1 n + 0.3; its wobble ends 0.1 later, and then a double
//   stack starts its copies, from the next frame on;
// - copy i of a double stack (n carried floors) ends its drop (n + i + 1) T 0.1 + 0.3
//   after it starts.

#include <cstdint>
#include <vector>

#include "model/Tuning.h"

namespace model {

struct Moment {
    std::int64_t frame = 0;  // 1 for the frame on which the command runs
    double offset = 0.0;     // seconds into that frame
};

class MoveClock {
public:
    explicit MoveClock(Tuning tuning = {});

    // For a tween made with the move command, ending `seconds` after the command's frame began.
    Moment fromCommand(double seconds);
    // For a tween made in a completion callback on `frame`, which starts on the frame after.
    Moment fromCallback(std::int64_t frame, double seconds);

    double loneStackLanded() const;
    double topCarriedFloorLanded(int carriedFloors) const;
    double topCarriedFloorDone(int carriedFloors) const;
    double copyLanded(int carriedFloors, std::int64_t copyIndex) const;

private:
    // The sum of k frames, added up one frame at a time as the tween system does.
    double elapsedAfter(std::int64_t frames);
    Moment momentAfter(double seconds);

    float moveTime_;
    double frame_;
    std::vector<double> elapsed_{0.0};
};

}  // namespace model
