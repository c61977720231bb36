#include "render/SceneScale.h"

#include <algorithm>
#include <array>

namespace render {
namespace {

// Judged over this many moving frames: a move of a few tenths of a second lets the scale
// settle within the first moves, and one slow frame (a search, the machine busy with
// something else) moves nothing.
constexpr std::size_t kJudgedFrames = 6;
// A step up is taken only when frames at the larger share would take at most this much of
// the budget, counting their whole time as pixels': the next judgement does not step back.
constexpr double kHeadroom = 0.75;
constexpr std::array<float, 5> kSteps = {1.0f, 0.85f, 0.7f, 0.6f, SceneScaleGovernor::kLowest};

}  // namespace

SceneScaleGovernor::SceneScaleGovernor(double budgetMilliseconds, bool synced)
    : budget_(budgetMilliseconds),
      // Frames that wait for the display take the budget give or take its jitter; one that
      // misses a refresh takes two.
      slowAbove_(synced ? budgetMilliseconds * 1.25 : budgetMilliseconds),
      adapts_(budgetMilliseconds > 0.0) {}

SceneScaleGovernor SceneScaleGovernor::fixed(float scale) {
    SceneScaleGovernor governor;
    governor.scale_ = std::clamp(scale, kLowest, 1.0f);
    return governor;
}

void SceneScaleGovernor::moveFrameDrawn(double milliseconds) {
    if (!adapts_) return;
    recent_.push_back(milliseconds);
    if (recent_.size() < kJudgedFrames) return;
    std::nth_element(recent_.begin(), recent_.begin() + kJudgedFrames / 2, recent_.end());
    const double median = recent_[kJudgedFrames / 2];
    recent_.clear();

    const auto at = std::find(kSteps.begin(), kSteps.end(), scale_);
    if (median > slowAbove_) {
        if (at + 1 != kSteps.end()) scale_ = *(at + 1);
        return;
    }
    if (at == kSteps.begin()) return;
    const double larger = *(at - 1) / scale_;
    if (median * larger * larger <= budget_ * kHeadroom) scale_ = *(at - 1);
}

}  // namespace render
