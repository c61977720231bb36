#pragma once

// Figures about the frames a window drew, for `skystack play --stats`: how soon the first
// frame showed, how long frames took to compute and draw while a move played, the slowest
// frame while the board's search ran, how many frames were drawn at all and how often the
// idle loop woke without drawing.

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace desktop {

// Where one drawn frame's time went, in milliseconds.
struct FrameTiming {
    double world = 0.0;  // World::runFrame, and the board's search, the hint and the dead end
    double draw = 0.0;   // the renderer's draw calls (the GPU may still be busy with them)
    double swap = 0.0;   // showing the frame: the rasteriser finishing it, the copy to screen

    double total() const { return world + draw + swap; }
};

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
    // `moving`: tweens played in the frame; `step`: the game time it advanced; `drawCalls`:
    // the renderer's; `searching`: the board's search took a slice in it; `sceneScale`: the
    // share of the pixels its scene was drawn at.
    void countFrame(const FrameTiming& timing, bool moving, float step, int drawCalls,
                    bool searching = false, float sceneScale = 1.0f);
    // A frame that ran but drew nothing, and took `milliseconds`.
    void countUndrawnFrame(double milliseconds, bool searching);
    void countWakeUp() { ++wakeUps_; }
    // The context was reset and the renderer made again.
    void countGraphicsReset() { ++graphicsResets_; }

    // {"framesDrawn", "firstFrameMilliseconds", "startupMilliseconds": {step: ms, ...},
    //  "idleWakeUps", "graphicsResets", "moveFrames",
    //  "moveFramesPerSecond", "busiestSecondFramesPerSecond",
    //  "moveFrameMilliseconds": {"mean", "p95", "max"},
    //  "moveFramePartsMilliseconds": {"world", "draw", "swap"} (means), "moveDrawCallsMax",
    //  "moveSceneScale": {"mean", "min"},
    //  "searchFrames", "searchFrameMillisecondsMax"}
    nlohmann::ordered_json summary() const;

    // The frame rate over the slowest second of move frames: the fewest frames per second
    // in any run of consecutive move frames that together take at least a second (all of
    // them when they take less). 0 without move frames.
    double busiestSecondFramesPerSecond() const;

private:
    TimePoint launched_;
    TimePoint lastStep_;
    nlohmann::ordered_json startup_ = nlohmann::ordered_json::object();
    std::uint64_t frames_ = 0;
    std::uint64_t wakeUps_ = 0;
    std::uint64_t graphicsResets_ = 0;
    double firstFrameMilliseconds_ = 0.0;
    std::vector<double> moveFrameMilliseconds_;
    FrameTiming moveTotals_;
    double moveSeconds_ = 0.0;
    int moveDrawCallsMax_ = 0;
    double moveSceneScaleSum_ = 0.0;
    float moveSceneScaleMin_ = 1.0f;
    std::uint64_t searchFrames_ = 0;
    double searchFrameMillisecondsMax_ = 0.0;
};

}  // namespace desktop
