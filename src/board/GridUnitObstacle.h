#pragma once

// A cell that blocks moves.

#include "board/GridUnit.h"

class GridUnitObstacle : public GridUnit {
public:
    Scripts::Types::GridType type() const override { return Scripts::Types::GridType::Obstacle; }
};
