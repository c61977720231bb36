/*
 * Lists a row's cells from its child objects.
 */
#include "board/GridRow.h"

#include "platform/SceneObject.h"

void GridRow::Initialize() {
    rowLength = static_cast<std::int32_t>(object().childCount());
    for (std::int32_t i = 0; i < rowLength; ++i) {
        // A child without a cell still takes an entry, so columns match child positions.
        gridUnits.emplace_back(
            object().child(static_cast<std::size_t>(i)).getComponent<GridUnit>());
    }
}
