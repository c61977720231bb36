#pragma once

// The game's tuning values: one live instance, found in the loaded scenes or created on
// first use, kept across scene loads. Fields are set in content; three get fallbacks when
// the component starts up (values a designer left at zero, or that are not finite numbers,
// still play).

#include "platform/Template.h"
#include "util/GenericSingletonClass.h"

// The longest movement time content may give; a longer one is a content error.
inline constexpr double kMaxTuningSeconds = 60.0;

class GlobalValues : public GenericSingletonClass<GlobalValues> {
public:
    // Seconds a building takes to reach its cell; base of the stacking animation's timing.
    float buildingMovementTime = 0.0f;
    // The floating notice ("+100", "2x").
    platform::Prefab<> notifier;
    // The "2x" notice's own look, so that a doubling stands out; the notifier's when unset.
    platform::Prefab<> doubleNotifier;
    // The dust puff where a building lands.
    platform::Prefab<> dustExplosion;
    // Passed with every swipe to the camera director's feedback, which ignores it.
    float cameraFeedbackMagnitude = 0.0f;
    // World height of one floor of a tower.
    float buildingHeight = 0.0f;

    void Awake() override;
};
