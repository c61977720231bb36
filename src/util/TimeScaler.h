#pragma once

// Slow or fast motion for the whole game: the world's time scale, with the fixed
// simulation step scaled by the same factor so that physics keeps stepping at the same
// rate per rendered second. A TimeScaler in the scene records the normal fixed step when
// it starts; the switches are class-wide and act on the current world.
//
// Scalings do not compound: scaling while scaled returns to normal first (with a warning),
// so scaling by 0.5 twice leaves half speed and half the normal step.
//
// Switching before any TimeScaler has started logs an error and goes on. Having no
// recorded step, a scaling from normal speed then takes the world's fixed step at that
// moment as the normal one, and the return to normal restores it; a TimeScaler that starts
// while such a scaling is in force keeps that step instead of recording the scaled one.

#include "platform/Component.h"

namespace Brevant::Utils {

class TimeScaler : public platform::Component {
public:
    // 1 is normal speed, below 1 slower, above 1 faster. Throws std::invalid_argument for a
    // negative or non-finite factor, changing nothing.
    static void ScaleVorelTime(float slowdownFactor);
    // Back to normal speed and the normal fixed step, if a scaling is in force.
    static void SetVorelTimeScalesToNormal();

    // What the class remembers, for tests and for hosts that run several worlds in turn.
    static float DefaultFixedDeltaTime() { return _defaultFixedDeltaTime; }
    static bool TimeAlreadyScaled() { return _timeAlreadyScaled; }
    // Forgets the recorded step and the scaling, as at the start of a run; the world's
    // values are left as they are.
    static void ResetForNewRun();

protected:
    void onStart() override;

private:
    static void reportIfNotInitialized();

    static inline float _defaultFixedDeltaTime = 0.0f;
    static inline bool _timeScalerInitialized = false;
    static inline bool _timeAlreadyScaled = false;
};

}  // namespace Brevant::Utils
