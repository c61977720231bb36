/*
 * Holds a progress number that reads as 0 to 1.
 */
#include "platform/ui/ProgressIndicator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

float ProgressIndicator::value() const {
    // NaN is caught first because clamp would pass it through.
    return std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
}

void ProgressIndicator::setValue(float value) {
    if (std::isnan(value)) throw std::invalid_argument("a progress value must be a number");
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Compares with the raw field: from 1.5, setValue(1) still stores and raises.
    if (clamped == progress) return;
    progress = clamped;
    onValueChanged.raise(clamped);
}

}  // namespace platform
