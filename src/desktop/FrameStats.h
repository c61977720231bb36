#pragma once

// Figures about the frames a window drew, for `skystack play --stats`: how soon the first
// frame showed, how long frames took to compute and draw while a move played, how many
// frames were drawn at all and how often the idle loop woke without drawing.

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace desktop {

class FrameStats {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    void firstFrameShown(TimePoint launched, TimePoint shown) {
        firstFrameMilliseconds_ =
            std::chrono::duration<double, std::milli>(shown - launched).count();
    }
    // `milliseconds`: the frame's work before the swap; `moving`: tweens played in it;
    // `step`: the game time it advanced.
    void countFrame(double milliseconds, bool moving, float step);
    void countWakeUp() { ++wakeUps_; }

    // {"framesDrawn", "firstFrameMilliseconds", "idleWakeUps", "moveFrames",
    //  "moveFramesPerSecond", "moveFrameMilliseconds": {"mean", "p95", "max"}}
    nlohmann::ordered_json summary() const;

private:
    std::uint64_t frames_ = 0;
    std::uint64_t wakeUps_ = 0;
    double firstFrameMilliseconds_ = 0.0;
    std::vector<double> moveFrameMilliseconds_;
    double moveSeconds_ = 0.0;
};

}  // namespace desktop
