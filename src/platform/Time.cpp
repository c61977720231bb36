/*
 * Measures the steady-clock time between calls, with a fixed 1/60 second for the first.
 */
#include "platform/Time.h"

#include <algorithm>

namespace platform {

float RealClock::nextFrame() {
    const auto now = SteadyClock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1.0f / 60.0f;
    }
    const float seconds = std::chrono::duration<float>(now - last_).count();
    // Keeps the true time, so whatever the cap cuts off is dropped, not carried into the next
    // frame.
    last_ = now;
    return std::clamp(seconds, 0.0f, maxFrame_);
}

}  // namespace platform
