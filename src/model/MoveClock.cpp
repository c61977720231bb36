/*
 * Converts durations in seconds into the frame, and the time within it, at which a tween ends.
 * Every conversion goes through momentAfter, which reads running frame sums that elapsedAfter
 * extends on demand. Moments for carried floors are worked out at the first request and then kept
 * by floor count.
 */
#include "model/MoveClock.h"

#include <cmath>
#include <stdexcept>

#include "platform/tween/TweenCore.h"
#include "rules/MoveTimings.h"

namespace model {

MoveClock::MoveClock(Tuning tuning)
    : moveTime_(tuning.buildingMovementTime > 0.0f ? tuning.buildingMovementTime
                                                   : rules::kFallbackMovementTime),
      frame_(static_cast<double>(tuning.frameSeconds)) {
    // Written as a negation so that NaN is refused too. It must precede momentAfter, which divides
    // by the frame and with a zero frame would never reach the end.
    if (!(tuning.frameSeconds > 0.0f)) throw std::invalid_argument("a frame takes some time");
    loneStack_ = momentAfter(loneStackSeconds());
}

Moment MoveClock::cached(std::vector<Moment>& cache, int carriedFloors, double seconds) {
    const auto n = static_cast<std::size_t>(carriedFloors);
    if (cache.size() <= n) cache.resize(n + 1);
    // Frame 0 can mark an unfilled entry because momentAfter counts from 1.
    if (cache[n].frame == 0) cache[n] = momentAfter(seconds);
    return cache[n];
}

Moment MoveClock::loneStackLanded() {
    return loneStack_;
}

Moment MoveClock::topCarriedFloorLanded(int carriedFloors) {
    return cached(carriedLanded_, carriedFloors, topCarriedFloorSeconds(carriedFloors));
}

Moment MoveClock::topCarriedFloorDone(int carriedFloors) {
    return cached(
        carriedDone_, carriedFloors,
        topCarriedFloorSeconds(carriedFloors) + static_cast<double>(rules::kLandingWobbleTime));
}

double MoveClock::elapsedAfter(std::int64_t frames) {
    // Entry k is the sum of k frames and entry 0 is 0.0, so frames must not be negative.
    while (static_cast<std::int64_t>(elapsed_.size()) <= frames)
        elapsed_.push_back(elapsed_.back() + frame_);
    return elapsed_[static_cast<std::size_t>(frames)];
}

Moment MoveClock::momentAfter(double seconds) {
    // The first frame whose end reaches the tween's end, as the tweens test it.
    auto k = static_cast<std::int64_t>(std::max(1.0, std::floor(seconds / frame_) - 1.0));
    // The division may round differently from the summed frames, so the estimate is corrected in
    // both directions.
    while (k > 1 && elapsedAfter(k - 1) >= seconds - platform::kTweenTimeEpsilon)
        --k;
    while (elapsedAfter(k) < seconds - platform::kTweenTimeEpsilon)
        ++k;
    return {k, seconds - elapsedAfter(k - 1)};
}

// A callback on frame 5 whose tween needs 3 frames ends on frame 8; where in frame 5 the callback
// ran does not matter.
Moment MoveClock::fromCallback(std::int64_t frame, double seconds) {
    const Moment later = momentAfter(seconds);
    return {frame + later.frame, later.offset};
}

// The glide, the hop and the wobble, one after another in one sequence.
double MoveClock::loneStackSeconds() const {
    return (static_cast<double>(moveTime_) + static_cast<double>(rules::kStackJumpTime)) +
           static_cast<double>(rules::kLandingWobbleTime);
}

// The top floor's glide, then its hop.
double MoveClock::topCarriedFloorSeconds(int carriedFloors) const {
    // Floors are indexed from 0, so the top one of n is n - 1 and n must be at least 1.
    const float move = rules::carriedFloorMoveTime(moveTime_, carriedFloors - 1);
    const float hop = rules::carriedFloorJumpTime(moveTime_, carriedFloors - 1);
    return static_cast<double>(move) + static_cast<double>(hop);
}

double MoveClock::copyLanded(int carriedFloors, std::int64_t copyIndex) const {
    return static_cast<double>(rules::copyDropTime(moveTime_, carriedFloors, copyIndex));
}

}  // namespace model
