#pragma once

// The engine-wide random generator. One seedable stream serves every game rule that
// draws (level picks, ending objects, shuffles), so a run is repeatable from its seed.
// The algorithm (xoshiro256**, seeded through splitmix64) and the range reduction are
// our own code rather than the standard library's distributions, whose output differs
// between standard libraries: the desktop and the browser build draw the same numbers.

#include <array>
#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { this->seed(seed); }

    void seed(std::uint64_t value);

    // Uniform integer in the half-open range [min, max); min when the range is empty.
    std::int32_t range(std::int32_t min, std::int32_t max);
    // Uniform float in [min, max); min when the range is empty.
    float range(float min, float max);
    // Uniform float in [0, 1).
    float unit();

    std::uint64_t next();

private:
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace platform
