#include "model/MoveClock.h"

#include <cmath>
#include <stdexcept>

#include "platform/tween/TweenCore.h"

namespace model {
namespace {

// The building motion's constants, as it passes them to the tweens.
constexpr float kStackJumpTime = 0.3f;
constexpr float kWobbleTime = 0.1f;

// The motion's lag of carried floor i: 0.1 (i + 1), in single precision.
float lagOf(int floorIndex) {
    return 0.1f * static_cast<float>(floorIndex + 1);
}

}  // namespace

MoveClock::MoveClock(Tuning tuning)
    : moveTime_(tuning.buildingMovementTime > 0.0f ? tuning.buildingMovementTime : 0.5f),
      frame_(static_cast<double>(tuning.frameSeconds)) {
    if (!(tuning.frameSeconds > 0.0f)) throw std::invalid_argument("a frame takes some time");
    loneStack_ = momentAfter(loneStackSeconds());
}

Moment MoveClock::cached(std::vector<Moment>& cache, int carriedFloors, double seconds) {
    const auto n = static_cast<std::size_t>(carriedFloors);
    if (cache.size() <= n) cache.resize(n + 1);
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
    return cached(carriedDone_, carriedFloors,
                  topCarriedFloorSeconds(carriedFloors) + static_cast<double>(kWobbleTime));
}

double MoveClock::elapsedAfter(std::int64_t frames) {
    while (static_cast<std::int64_t>(elapsed_.size()) <= frames)
        elapsed_.push_back(elapsed_.back() + frame_);
    return elapsed_[static_cast<std::size_t>(frames)];
}

Moment MoveClock::momentAfter(double seconds) {
    // The first frame whose end reaches the tween's end, as the tweens test it.
    auto k = static_cast<std::int64_t>(std::max(1.0, std::floor(seconds / frame_) - 1.0));
    while (k > 1 && elapsedAfter(k - 1) >= seconds - platform::kTweenTimeEpsilon)
        --k;
    while (elapsedAfter(k) < seconds - platform::kTweenTimeEpsilon)
        ++k;
    return {k, seconds - elapsedAfter(k - 1)};
}

Moment MoveClock::fromCallback(std::int64_t frame, double seconds) {
    const Moment later = momentAfter(seconds);
    return {frame + later.frame, later.offset};
}

double MoveClock::loneStackSeconds() const {
    return (static_cast<double>(moveTime_) + static_cast<double>(kStackJumpTime)) +
           static_cast<double>(kWobbleTime);
}

double MoveClock::topCarriedFloorSeconds(int carriedFloors) const {
    const float lag = lagOf(carriedFloors - 1);
    const float move = moveTime_ * (1.0f + lag);
    const float hop = moveTime_ * lag + kStackJumpTime;
    return static_cast<double>(move) + static_cast<double>(hop);
}

double MoveClock::copyLanded(int carriedFloors, std::int64_t copyIndex) const {
    const float drop =
        static_cast<float>(carriedFloors + copyIndex + 1) * moveTime_ * 0.1f + kStackJumpTime;
    return static_cast<double>(drop);
}

}  // namespace model
