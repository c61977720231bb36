// The move resolution: every row (or column) is cut into segments at obstacles, and each
// segment is settled from its far end back.

#include <algorithm>

#include "board/Grid.h"
#include "board/MoveMotion.h"

// Walks one line: `first` is the first cell in scan order, `along` the step to the next.
void Grid::ScanLine(GridIndex first, GridIndex along, std::int32_t length, GridIndex step) {
    std::vector<platform::Handle<Building>> moveables;
    GridIndex cell = first;
    for (std::int32_t k = 0; k < length; ++k, cell = cell + along) {
        if (Building* building = GetBuildingOnIndex(cell)) moveables.emplace_back(building);
        GridUnit* unit = CellAt(cell);
        if (!unit || unit->type() == Scripts::Types::GridType::Obstacle) {
            MoveBuildings(moveables, cell + step, step);
            moveables.clear();
        } else if (k == length - 1) {
            MoveBuildings(moveables, cell, step);
            moveables.clear();
        }
    }
}

void Grid::MoveBuildingsToRight() {
    for (std::int32_t x = 0; x < gridHeight; ++x)
        ScanLine({x, 0}, {0, 1}, gridWidth, {0, -1});
}

void Grid::MoveBuildingsToLeft() {
    for (std::int32_t x = 0; x < gridHeight; ++x)
        ScanLine({x, gridWidth - 1}, {0, -1}, gridWidth, {0, 1});
}

void Grid::MoveBuildingsToUp() {
    for (std::int32_t y = 0; y < gridWidth; ++y)
        ScanLine({gridHeight - 1, y}, {-1, 0}, gridHeight, {1, 0});
}

void Grid::MoveBuildingsToDown() {
    for (std::int32_t y = 0; y < gridWidth; ++y)
        ScanLine({0, y}, {1, 0}, gridHeight, {-1, 0});
}

bool Grid::IsInsideGrid(GridIndex index) const {
    return index.x >= 0 && index.x <= gridHeight - 1 && index.y >= 0 && index.y <= gridWidth - 1 &&
           CellAt(index) != nullptr;
}

void Grid::MoveBuildings(const std::vector<platform::Handle<Building>>& moveables,
                         GridIndex targetIndex, GridIndex direction) {
    if (moveables.empty() || !IsInsideGrid(targetIndex)) return;
    GridIndex target = targetIndex;
    MoveMotion* motion = getComponent<MoveMotion>();
    platform::Handle<Building> anchor = moveables.back();
    for (std::size_t i = moveables.size(); i-- > 0;) {
        Building* b = moveables[i].get();
        if (!b) continue;
        if (i == moveables.size() - 1) {
            b->MoveToPosition(GetPositionBasedOnIndex(target), target, motion);
            continue;
        }
        const GridIndex next = SetTargetIndex(target, direction);
        Building* anchorBuilding = anchor.get();
        if (anchorBuilding && b->CanStackWith(*anchorBuilding)) {
            b->MoveToPositionAndStack(GetPositionBasedOnIndex(next), next, *anchorBuilding, *this,
                                      GetPositionBasedOnIndex(target), motion);
        } else {
            b->MoveToPosition(GetPositionBasedOnIndex(next), next, motion);
            anchor = b;
            target = next;
        }
    }
}

GridIndex Grid::SetTargetIndex(GridIndex targetIndex, GridIndex direction) const {
    const GridIndex sum = targetIndex + direction;
    return {std::max(std::min(sum.x, gridHeight - 1), 0),
            std::max(std::min(sum.y, gridWidth - 1), 0)};
}
