#pragma once

#include <cstdint>

namespace Scripts::Types {

// Kinds of board cell.
enum class GridType : std::int32_t {
    Normal = 0,    // walkable
    Obstacle = 1,  // blocks moves
};

}  // namespace Scripts::Types
