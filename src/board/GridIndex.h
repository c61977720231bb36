#pragma once

#include <cstdint>
#include <ostream>

// A cell of the board: x is the row number, y the cell's position within its row. The
// move resolution also uses GridIndex values as step vectors.
struct GridIndex {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr bool operator==(GridIndex a, GridIndex b) = default;
    // Component-wise sum, saturating at the 32-bit limits.
    friend constexpr GridIndex operator+(GridIndex a, GridIndex b) {
        return {saturatingAdd(a.x, b.x), saturatingAdd(a.y, b.y)};
    }

private:
    static constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
        const std::int64_t sum = static_cast<std::int64_t>(a) + b;
        if (sum > INT32_MAX) return INT32_MAX;
        if (sum < INT32_MIN) return INT32_MIN;
        return static_cast<std::int32_t>(sum);
    }
};

inline std::ostream& operator<<(std::ostream& out, GridIndex i) {
    return out << '(' << i.x << ", " << i.y << ')';
}
