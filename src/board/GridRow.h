#pragma once

// One row of the board; its cells are its child objects, in child order.

#include <cstdint>
#include <vector>

#include "board/GridUnit.h"
#include "platform/Handle.h"

class GridRow : public platform::Component {
public:
    std::vector<platform::Handle<GridUnit>> gridUnits;
    std::int32_t rowLength = 0;

    // Appends the row's cells to gridUnits (without clearing it first).
    void Initialize();
};
