#pragma once

#include <cstdint>
#include <ostream>

#include "util/SaturatingAdd.h"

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
};

inline std::ostream& operator<<(std::ostream& out, GridIndex i) {
    return out << '(' << i.x << ", " << i.y << ')';
}
