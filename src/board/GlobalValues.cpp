#include "board/GlobalValues.h"

void GlobalValues::Awake() {
    GenericSingletonClass::Awake();
    // NaN passes these tests unchanged, as the comparisons are false for it.
    if (buildingMovementTime <= 0.0f) buildingMovementTime = 0.5f;
    if (buildingHeight <= 0.1f) buildingHeight = 0.8f;
    if (cameraFeedbackMagnitude <= 0.1f) cameraFeedbackMagnitude = 1.0f;
}
