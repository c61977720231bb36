/*
 * Interpolates between two 32-bit integers in double and hands each rounded result to a callback,
 * with both callbacks run through the world's guard.
 */
#include "platform/tween/IntegerTween.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

IntegerTween::IntegerTween(TweenSystem& owner, std::function<std::int32_t()> getter,
                           std::function<void(std::int32_t)> setter, std::int32_t to, float length)
    : LeafTween(owner, length, nullptr),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      to_(to) {}

bool IntegerTween::begin(SceneObject*) {
    bool read = false;
    // The flag is set only after the getter has returned, so a getter that throws leaves it false
    // and LeafTween kills the tween.
    system->world().guard([this, &read] {
        from_ = getter_();
        read = true;
    });
    return read;
}

void IntegerTween::apply(SceneObject*, float progress) {
    // In double: the span of two 32-bit values is exact there, and the rounded result stays
    // between the two ends.
    const double span = static_cast<double>(to_) - static_cast<double>(from_);
    const double value = static_cast<double>(from_) + span * static_cast<double>(eased(progress));
    // A tween may count down, and clamp needs its bounds in order. From 0 to 3 at eased 0.5 gives
    // 1.5, written as 2.
    const auto [low, high] = std::minmax(from_, to_);
    write(static_cast<std::int32_t>(std::clamp<long long>(std::llround(value), low, high)));
}

void IntegerTween::finish(SceneObject*) {
    write(to_);
}

void IntegerTween::write(std::int32_t value) {
    system->world().guard([this, value] { setter_(value); });
}

}  // namespace platform
