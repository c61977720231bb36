#pragma once

// A short mono sound as 32-bit float samples in [-1, 1], at a given sample rate: what the
// synthesiser makes and the mixer plays.

#include <cstddef>
#include <vector>

namespace audio {

struct Sound {
    int sampleRate = 48000;
    std::vector<float> samples;

    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
    // The largest absolute sample; 0 for an empty sound.
    float peak() const;
    // The root mean square of the samples; 0 for an empty sound.
    float rms() const;
};

}  // namespace audio
