#pragma once

// The game's 32-bit sums (tower levels, cell steps, the score and the stored total) stop at
// the limits instead of overflowing, so that no number wraps round to its opposite sign.

#include <cstdint>

constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}
