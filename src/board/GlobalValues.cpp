#include "board/GlobalValues.h"

#include <cmath>

#include "rules/MoveTimings.h"

void GlobalValues::Awake() {
    GenericSingletonClass::Awake();
    // A value that is not a finite number falls back like one left at zero: a move could not
    // be timed or placed with it.
    const auto fallBack = [](float& value, float atMost, float fallback) {
        if (!std::isfinite(value) || value <= atMost) value = fallback;
    };
    fallBack(buildingMovementTime, 0.0f, rules::kFallbackMovementTime);
    fallBack(buildingHeight, 0.1f, 0.8f);
    fallBack(cameraFeedbackMagnitude, 0.1f, 1.0f);
}
