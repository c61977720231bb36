#include "desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace desktop {
namespace {

double rounded(double value) {
    return std::round(value * 100.0) / 100.0;
}

}  // namespace

void FrameStats::countFrame(double milliseconds, bool moving, float step) {
    ++frames_;
    if (!moving) return;
    moveFrameMilliseconds_.push_back(milliseconds);
    moveSeconds_ += step;
}

nlohmann::ordered_json FrameStats::summary() const {
    nlohmann::ordered_json out{{"framesDrawn", frames_},
                               {"firstFrameMilliseconds", rounded(firstFrameMilliseconds_)},
                               {"idleWakeUps", wakeUps_},
                               {"moveFrames", moveFrameMilliseconds_.size()}};
    if (moveFrameMilliseconds_.empty()) return out;
    std::vector<double> sorted = moveFrameMilliseconds_;
    std::sort(sorted.begin(), sorted.end());
    const double mean =
        std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    const auto p95 = static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1));
    out["moveFramesPerSecond"] =
        rounded(moveSeconds_ > 0 ? static_cast<double>(sorted.size()) / moveSeconds_ : 0.0);
    out["moveFrameMilliseconds"] = {
        {"mean", rounded(mean)}, {"p95", rounded(sorted[p95])}, {"max", rounded(sorted.back())}};
    return out;
}

}  // namespace desktop
