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

    explicit FrameStats(TimePoint launched) : launched_(launched), lastStep_(launched) {}

    // A step of the start-up is done: its time since the previous step is kept by name.
    void startupStep(const char* name, TimePoint done);
    // A figure measured elsewhere, kept with the start-up steps.
    void note(const char* name, double milliseconds);
    void firstFrameShown(TimePoint shown) {
        firstFrameMilliseconds_ =
            std::chrono::duration<double, std::milli>(shown - launched_).count();
    }
    // `milliseconds`: the frame's work before the swap; `moving`: tweens played in it;
    // `step`: the game time it advanced; `drawCalls`: the renderer's.
    void countFrame(double milliseconds, bool moving, float step, int drawCalls);
    void countWakeUp() { ++wakeUps_; }

    // {"framesDrawn", "firstFrameMilliseconds", "startupMilliseconds": {step: ms, ...},
    //  "idleWakeUps", "moveFrames",
    //  "moveFramesPerSecond", "moveFrameMilliseconds": {"mean", "p95", "max"},
    //  "moveDrawCallsMax"}
    nlohmann::ordered_json summary() const;

private:
    TimePoint launched_;
    TimePoint lastStep_;
    nlohmann::ordered_json startup_ = nlohmann::ordered_json::object();
    std::uint64_t frames_ = 0;
    std::uint64_t wakeUps_ = 0;
    double firstFrameMilliseconds_ = 0.0;
    std::vector<double> moveFrameMilliseconds_;
    double moveSeconds_ = 0.0;
    int moveDrawCallsMax_ = 0;
};

}  // namespace desktop
