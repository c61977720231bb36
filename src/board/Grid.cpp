#include "board/Grid.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/SceneObject.h"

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
            gridUnits.emplace_back();
            continue;
        }
        row->Initialize();
        const auto length = static_cast<std::size_t>(std::max(0, row->rowLength));
        const auto end = row->gridUnits.begin() +
                         static_cast<std::ptrdiff_t>(std::min(length, row->gridUnits.size()));
        gridUnits.emplace_back(row->gridUnits.begin(), end);
    }
}

void Grid::FillOutGridWidthAndHeight() {
    gridWidth = !gridRows.empty() && gridRows[0] ? gridRows[0]->rowLength : 0;
    gridHeight = static_cast<std::int32_t>(gridRows.size());
}

void Grid::InitializeUnits() {
    for (std::size_t x = 0; x < gridUnits.size(); ++x) {
        for (std::size_t y = 0; y < gridUnits[x].size(); ++y) {
            if (GridUnit* cell = gridUnits[x][y].get()) {
                cell->index = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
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
    if (index.x < 0 || index.y < 0) return nullptr;
    const auto x = static_cast<std::size_t>(index.x);
    const auto y = static_cast<std::size_t>(index.y);
    if (x >= gridUnits.size() || y >= gridUnits[x].size()) return nullptr;
    return gridUnits[x][y].get();
}

platform::Vec3 Grid::GetPositionBasedOnIndex(GridIndex index) const {
    GridUnit* cell = CellAt(index);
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
