/*
 * Keeps the world's time scale and its fixed step in proportion through three class-wide values:
 * the normal step, whether a TimeScaler has started, and whether a scaling is in force. onStart
 * records the step unless a scaling already holds it; scaling multiplies that step, and the return
 * to normal writes it back.
 */
#include "util/TimeScaler.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/World.h"

namespace Brevant::Utils {

void TimeScaler::onStart() {
    if (_timeScalerInitialized) return;
    // A scaling made before any TimeScaler started already holds the normal step.
    if (!_timeAlreadyScaled) _defaultFixedDeltaTime = world()->fixedDeltaTime();
    _timeScalerInitialized = true;
}

void TimeScaler::reportIfNotInitialized() {
    if (!_timeScalerInitialized) {
        platform::Log::error(
            "Attach timescaler to a vorel game object, you may see unexpected behavior if you "
            "don't.");
    }
}

void TimeScaler::ScaleVorelTime(float slowdownFactor) {
    if (!std::isfinite(slowdownFactor) || slowdownFactor < 0.0f) {
        throw std::invalid_argument("A time scale is a finite number of at least 0, not " +
                                    std::to_string(slowdownFactor));
    }
    reportIfNotInitialized();
    if (_timeAlreadyScaled) {
        platform::Log::warning(
            "Time is already scaled, pretending to scale vorel default time scale.");
        // Puts the normal step back on the world before the lines below may read it again: with no
        // TimeScaler started, a normal step of 0.02 and a scaling of 0.5 in force, they see 0.02
        // and not 0.01.
        SetVorelTimeScalesToNormal();
    }
    platform::World& world = platform::World::current();
    if (!_timeScalerInitialized) _defaultFixedDeltaTime = world.fixedDeltaTime();
    world.setTimeScale(slowdownFactor);
    // The scale is read back from the world, so the step follows the value the world holds.
    world.setFixedDeltaTime(world.timeScale() * _defaultFixedDeltaTime);
    _timeAlreadyScaled = true;
}

void TimeScaler::SetVorelTimeScalesToNormal() {
    reportIfNotInitialized();
    if (!_timeAlreadyScaled) return;
    platform::World& world = platform::World::current();
    world.setTimeScale(1.0f);
    world.setFixedDeltaTime(_defaultFixedDeltaTime);
    _timeAlreadyScaled = false;
}

void TimeScaler::ResetForNewRun() {
    _defaultFixedDeltaTime = 0.0f;
    _timeScalerInitialized = false;
    _timeAlreadyScaled = false;
}

}  // namespace Brevant::Utils
