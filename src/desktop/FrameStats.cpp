/*
 * Collects timing figures while the window runs and turns them into a JSON summary on request.
 * Counting a frame adds to running sums and extremes, and move frames also keep their times in the
 * order played, which the slowest-second figure depends on. Rounding to two decimals happens when
 * a figure is put out or kept by name, not in the running sums.
 */
#include "desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace desktop {
namespace {

double rounded(double value) {
    return std::round(value * 100.0) / 100.0;
}

}  // namespace

// Measures from the previous step, so steps must be reported in the order they finish. A name used
// twice keeps its last time.
void FrameStats::startupStep(const char* name, TimePoint done) {
    startup_[name] = rounded(std::chrono::duration<double, std::milli>(done - lastStep_).count());
    lastStep_ = done;
}

// Leaves `lastStep_` alone, so a noted figure doesn't shorten the next step's time.
void FrameStats::note(const char* name, double milliseconds) {
    startup_[name] = rounded(milliseconds);
}

void FrameStats::countFrame(const FrameTiming& timing, bool moving, float step, int drawCalls,
                            bool searching, float sceneScale) {
    ++frames_;
    // Counted ahead of the return below, since a search can run in a frame where nothing moves.
    if (searching) countUndrawnFrame(timing.total(), true);
    if (!moving) return;
    moveDrawCallsMax_ = std::max(moveDrawCallsMax_, drawCalls);
    moveSceneScaleSum_ += sceneScale;
    moveSceneScaleMin_ = std::min(moveSceneScaleMin_, sceneScale);
    moveFrameMilliseconds_.push_back(timing.total());
    moveTotals_.world += timing.world;
    moveTotals_.draw += timing.draw;
    moveTotals_.swap += timing.swap;
    // Game time, unlike the measured milliseconds above; the summary's moveFramesPerSecond divides
    // by it.
    moveSeconds_ += step;
}

void FrameStats::countUndrawnFrame(double milliseconds, bool searching) {
    if (!searching) return;
    ++searchFrames_;
    searchFrameMillisecondsMax_ = std::max(searchFrameMillisecondsMax_, milliseconds);
}

// Slides a window over the frames. For 400, 400, 300 and 600 ms, the run from the first takes 3
// frames and 1100 ms, 2.73 a second; the run from the second takes 3 frames and 1300 ms, 2.31,
// which is the result. Under a second in total, the plain average is returned.
double FrameStats::busiestSecondFramesPerSecond() const {
    const std::vector<double>& frames = moveFrameMilliseconds_;
    if (frames.empty()) return 0.0;
    const double total = std::accumulate(frames.begin(), frames.end(), 0.0);
    if (total < 1000.0)
        return total > 0.0 ? static_cast<double>(frames.size()) * 1000.0 / total : 0.0;
    // Two pointers: for each first frame, the shortest run from it that lasts a second.
    double slowest = std::numeric_limits<double>::infinity();
    double sum = 0.0;
    std::size_t end = 0;
    for (std::size_t first = 0; first < frames.size(); ++first) {
        while (end < frames.size() && sum < 1000.0)
            sum += frames[end++];
        // The frames left no longer fill a second, and later starts would have fewer still. The
        // total checked above makes sure that the first run does fill one.
        if (sum < 1000.0) break;
        slowest = std::min(slowest, static_cast<double>(end - first) * 1000.0 / sum);
        sum -= frames[first];
    }
    return slowest;
}

nlohmann::ordered_json FrameStats::summary() const {
    nlohmann::ordered_json out{{"framesDrawn", frames_},
                               {"firstFrameMilliseconds", rounded(firstFrameMilliseconds_)},
                               {"startupMilliseconds", startup_},
                               {"idleWakeUps", wakeUps_},
                               {"graphicsResets", graphicsResets_},
                               {"moveFrames", moveFrameMilliseconds_.size()},
                               {"searchFrames", searchFrames_}};
    if (searchFrames_ > 0) out["searchFrameMillisecondsMax"] = rounded(searchFrameMillisecondsMax_);
    // Without move frames the figures below have nothing to divide by, so their keys are left out.
    if (moveFrameMilliseconds_.empty()) return out;
    // Sorts a copy, because busiestSecondFramesPerSecond() needs the frames in the order played.
    std::vector<double> sorted = moveFrameMilliseconds_;
    std::sort(sorted.begin(), sorted.end());
    const double mean =
        std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    // The index is rounded down: of 20 frames it is 18, the second slowest, and of a single frame
    // 0.
    const auto p95 = static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1));
    out["moveFramesPerSecond"] =
        rounded(moveSeconds_ > 0 ? static_cast<double>(sorted.size()) / moveSeconds_ : 0.0);
    out["busiestSecondFramesPerSecond"] = rounded(busiestSecondFramesPerSecond());
    out["moveFrameMilliseconds"] = {
        {"mean", rounded(mean)}, {"p95", rounded(sorted[p95])}, {"max", rounded(sorted.back())}};
    const auto count = static_cast<double>(sorted.size());
    out["moveFramePartsMilliseconds"] = {{"world", rounded(moveTotals_.world / count)},
                                         {"draw", rounded(moveTotals_.draw / count)},
                                         {"swap", rounded(moveTotals_.swap / count)}};
    out["moveDrawCallsMax"] = moveDrawCallsMax_;
    out["moveSceneScale"] = {{"mean", rounded(moveSceneScaleSum_ / count)},
                             {"min", rounded(moveSceneScaleMin_)}};
    return out;
}

}  // namespace desktop
