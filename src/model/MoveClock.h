#pragma once

// When the landings of one swipe happen, counted the way the game's tween system counts:
// in whole frames from the frame on which the move command runs, and within a frame by
// the exact time at which each tween reached its end. Two landings in one frame less than
// kTweenTimeEpsilon apart count as one moment; the one made first comes first.
//
// The durations are the building motion's own (rules/MoveTimings.h, which both read),
// computed in the same single-precision steps, so that the model orders the notices of a
// swipe exactly as the game shows them:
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

    // When a tween `seconds` long ends that a completion callback made on `frame`: it
    // starts to play on the frame after.
    Moment fromCallback(std::int64_t frame, double seconds);

    // The moments of a swipe's landings, counted from the command (kept once worked out).
    Moment loneStackLanded();
    Moment topCarriedFloorLanded(int carriedFloors);
    Moment topCarriedFloorDone(int carriedFloors);
    // Seconds from the start of a double stack's copies to the landing of copy `copyIndex`.
    double copyLanded(int carriedFloors, std::int64_t copyIndex) const;

private:
    double loneStackSeconds() const;
    double topCarriedFloorSeconds(int carriedFloors) const;
    Moment cached(std::vector<Moment>& cache, int carriedFloors, double seconds);

    // The sum of k frames, added up one frame at a time as the tween system does.
    double elapsedAfter(std::int64_t frames);
    Moment momentAfter(double seconds);

    float moveTime_;
    double frame_;
    std::vector<double> elapsed_{0.0};
    Moment loneStack_;
    std::vector<Moment> carriedLanded_;  // by the number of carried floors; frame 0: not yet
    std::vector<Moment> carriedDone_;
};

}  // namespace model
