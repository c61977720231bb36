/*
 * Builds the board's tables at start-up and answers which cell or building is at an index.
 * Initialize turns the row objects into a table of cells, numbers those cells and subscribes the
 * merge check to the buildings' movement end; DeInitialize takes that subscription off again. A
 * swipe's scan then finds cells and buildings through the index lookups. FillRowsAndBuildings
 * gathers the rows and buildings that Initialize works from, so it has to run earlier.
 */
#include "board/Grid.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/SceneObject.h"

// The rows come first: they set the rowLength that the width is read from and fill the table that
// InitializeUnits walks.
void Grid::Initialize() {
    InitializeAndConvertRows();
    FillOutGridWidthAndHeight();
    InitializeUnits();
    InitializeBuildings();
}

void Grid::InitializeAndConvertRows() {
    for (const auto& rowHandle : gridRows) {
        GridRow* row = rowHandle.get();
        if (!row) {
            // An empty entry holds the missing row's place, so a row number means the same in
            // gridRows and gridUnits.
            gridUnits.emplace_back();
            continue;
        }
        row->Initialize();
        const auto length = static_cast<std::size_t>(std::max(0, row->rowLength));
        // The row appends its cells, so a list that was already filled outgrows rowLength: 4 cells
        // listed before and 4 children give 8 entries, of which the first 4 are copied.
        const auto end = row->gridUnits.begin() +
                         static_cast<std::ptrdiff_t>(std::min(length, row->gridUnits.size()));
        gridUnits.emplace_back(row->gridUnits.begin(), end);
    }
}

void Grid::FillOutGridWidthAndHeight() {
    // The first row alone sets the width; CellAt copes with rows of another length.
    gridWidth = !gridRows.empty() && gridRows[0] ? gridRows[0]->rowLength : 0;
    gridHeight = static_cast<std::int32_t>(gridRows.size());
}

void Grid::InitializeUnits() {
    for (std::size_t row = 0; row < gridUnits.size(); ++row) {
        for (std::size_t column = 0; column < gridUnits[row].size(); ++column) {
            if (GridUnit* cell = gridUnits[row][column].get()) {
                cell->index = {static_cast<std::int32_t>(row), static_cast<std::int32_t>(column)};
            }
        }
    }
}

void Grid::InitializeBuildings() {
    for (const auto& handle : buildings) {
        Building* building = handle.get();
        if (!building) continue;
        building->buildingIndex = building->GetIndexFromGrid();
        building->OnMovementDone.add(this, &Grid::CheckForAnyMergesAvailable);
    }
}

void Grid::DeInitialize() {
    UnSubscribeFromActions();
}

void Grid::UnSubscribeFromActions() {
    for (const auto& handle : buildings) {
        if (Building* building = handle.get()) {
            building->OnMovementDone.remove(this, &Grid::CheckForAnyMergesAvailable);
        }
    }
}

void Grid::FillRowsAndBuildings() {
    gridRows.clear();
    buildings.clear();
    const auto contains = [](const auto& list, const auto* item) {
        return std::any_of(list.begin(), list.end(),
                           [item](const auto& h) { return h.get() == item; });
    };
    for (const auto& child : object().children()) {
        if (GridRow* row = child->getComponent<GridRow>()) {
            if (contains(gridRows, row)) continue;
            gridRows.emplace_back(row);
        }
        if (Building* building = child->getComponent<Building>()) {
            if (contains(buildings, building)) continue;
            buildings.emplace_back(building);
        }
        // A pre-built tower may sit one level down, as the first child of a grid child; it is
        // taken only if it carries another floor.
        if (child->childCount() > 0) {
            Building* first = child->child(0).getComponent<Building>();
            if (first && first->stackedBuilding && !contains(buildings, first)) {
                buildings.emplace_back(first);
                platform::Log::info("Building");
            }
        }
    }
}

GridUnit* Grid::CellAt(GridIndex index) const {
    if (index.row < 0 || index.column < 0) return nullptr;
    const auto row = static_cast<std::size_t>(index.row);
    const auto column = static_cast<std::size_t>(index.column);
    // The column is checked against this row's own length, not gridWidth, so a short row gives
    // nullptr.
    if (row >= gridUnits.size() || column >= gridUnits[row].size()) return nullptr;
    return gridUnits[row][column].get();
}

platform::Vec3 Grid::GetPositionBasedOnIndex(GridIndex index) const {
    GridUnit* cell = CellAt(index);
    // A place without a cell gives the zero vector, which a real cell may share; check the cell
    // first where that matters.
    return cell ? cell->transform().position() : platform::Vec3{};
}

Building* Grid::GetBuildingOnIndex(GridIndex index) const {
    const std::vector<platform::Handle<Building>> snapshot = buildings;
    for (const auto& handle : snapshot) {
        Building* building = handle.get();
        if (!building) return nullptr;
        if (building->buildingIndex == index) {
            const bool stillFree =
                std::any_of(buildings.begin(), buildings.end(),
                            [building](const auto& h) { return h.get() == building; });
            return stillFree ? building : nullptr;
        }
    }
    return nullptr;
}
