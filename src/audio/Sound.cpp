/*
 * Measures a sound's loudness in two ways, by its highest sample and by its average power.
 */
#include "audio/Sound.h"

#include <algorithm>
#include <cmath>

namespace audio {

float Sound::peak() const {
    float highest = 0.0f;
    for (const float s : samples)
        highest = std::max(highest, std::abs(s));
    return highest;
}

float Sound::rms() const {
    if (samples.empty()) return 0.0f;
    // Summed in double, so that small squares are not lost against a large running total.
    double sum = 0.0;
    for (const float s : samples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace audio
