/*
 * Turns steady clock readings into bounded frame steps.
 */
#include "host/FramePacer.h"

#include <algorithm>

namespace host {

float FramePacer::step(double nowSeconds) {
    const float elapsed = static_cast<float>(nowSeconds - last_);
    // A gap of 0.5 s gives 0.1 s; a negative one gives 0.
    const float step = resumed_ ? kTypicalFrame : std::clamp(elapsed, 0.0f, kLongestFrame);
    resumed_ = false;
    last_ = nowSeconds;
    return step;
}

}  // namespace host
