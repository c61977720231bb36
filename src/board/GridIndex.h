#pragma once

#include <cstdint>
#include <ostream>

#include "util/SaturatingAdd.h"

// A cell of the board: its row, counted from the first row, and its column, the cell's
// place within its row. The move resolution also uses GridIndex values as step vectors.
struct GridIndex {
    std::int32_t row = 0;
    std::int32_t column = 0;

    friend constexpr bool operator==(GridIndex a, GridIndex b) = default;
    // Component-wise sum, saturating at the 32-bit limits.
    friend constexpr GridIndex operator+(GridIndex a, GridIndex b) {
        return {saturatingAdd(a.row, b.row), saturatingAdd(a.column, b.column)};
    }
};

inline std::ostream& operator<<(std::ostream& out, GridIndex i) {
    return out << '(' << i.row << ", " << i.column << ')';
}
