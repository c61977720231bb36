/*
 * Turns one 64-bit seed into a stream of numbers held in four state words. Seeding fills the
 * words, next() steps them, and range() and unit() draw through it. Each draw changes that shared
 * state, so the order of calls decides the results; an empty range returns min without drawing.
 */
#include "platform/Random.h"

namespace platform {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << static_cast<unsigned>(k)) | (x >> static_cast<unsigned>(64 - k));
}

}  // namespace

void Random::seed(std::uint64_t value) {
    // splitmix64 advances value by reference, so the words come from distinct inputs and cannot
    // all be zero, a state next() would never leave.
    for (auto& word : state_)
        word = splitmix64(value);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17U;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

std::int32_t Random::range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    // Widened before subtracting: -2000000000 to 2000000000 spans 4000000000, too much for 32
    // signed bits.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw unbiased: accept only values below the largest multiple of span.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t draw = next();
    while (draw >= limit)
        draw = next();
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) +
                                     static_cast<std::int64_t>(draw % span));
}

float Random::unit() {
    // 24 random bits give every float of [0, 1) with a spacing of 2^-24.
    return static_cast<float>(next() >> 40U) * (1.0f / 16777216.0f);
}

float Random::range(float min, float max) {
    if (!(max > min)) return min;
    const float value = min + (max - min) * unit();
    // Rounding can lift the sum to max itself, which the half-open range excludes.
    return value < max ? value : min;
}

}  // namespace platform
