#pragma once

// One cell of the board. Its object carries a collider tagged "GridUnit".

#include "board/GridIndex.h"
#include "board/GridType.h"
#include "platform/Component.h"

class GridUnit : public platform::Component {
public:
    // Written by the grid when it initialises.
    GridIndex index;

    virtual Scripts::Types::GridType type() const = 0;
};
