// The move resolution: every row (or column) is cut into segments at obstacles, and each
// segment is settled from its far end back.

#include <algorithm>

#include "board/Grid.h"
#include "board/MoveMotion.h"

// Walks one line: `first` is the first cell in scan order, `along` the step to the next,
// `back` the opposite step, from a segment's far end toward its start.
void Grid::ScanLine(GridIndex first, GridIndex along, std::int32_t length, GridIndex back) {
    std::vector<platform::Handle<Building>> moveables;
    GridIndex cell = first;
    for (std::int32_t k = 0; k < length; ++k, cell = cell + along) {
        // Buildings gather in scan order, which runs the way of the swipe, so the last one in the
        // list is nearest the far end.
        if (Building* building = GetBuildingOnIndex(cell)) moveables.emplace_back(building);
        GridUnit* unit = CellAt(cell);
        if (!unit || unit->type() == Scripts::Types::GridType::Obstacle) {
            // The segment ends one step before the obstacle. Swiping right over 5 columns with an
            // obstacle in column 3, columns 0 to 2 settle toward column 2, and column 4 starts a
            // new segment.
            SettleSegment(moveables, cell + back, back);
            moveables.clear();
        } else if (k == length - 1) {
            // No obstacle closes the last segment, so the line's last cell is itself the far end.
            SettleSegment(moveables, cell, back);
            moveables.clear();
        }
    }
}

void Grid::MoveBuildingsToRight() {
    for (std::int32_t row = 0; row < gridHeight; ++row)
        ScanLine({row, 0}, {0, 1}, gridWidth, {0, -1});
}

void Grid::MoveBuildingsToLeft() {
    for (std::int32_t row = 0; row < gridHeight; ++row)
        ScanLine({row, gridWidth - 1}, {0, -1}, gridWidth, {0, 1});
}

// Up leads toward row 0, so the scan starts at the last row and steps by -1.
void Grid::MoveBuildingsToUp() {
    for (std::int32_t column = 0; column < gridWidth; ++column)
        ScanLine({gridHeight - 1, column}, {-1, 0}, gridHeight, {1, 0});
}

void Grid::MoveBuildingsToDown() {
    for (std::int32_t column = 0; column < gridWidth; ++column)
        ScanLine({0, column}, {1, 0}, gridHeight, {-1, 0});
}

// The rectangle alone is not enough: a short row may lack a cell that lies within gridWidth.
bool Grid::IsInsideGrid(GridIndex index) const {
    return index.row >= 0 && index.row <= gridHeight - 1 && index.column >= 0 &&
           index.column <= gridWidth - 1 && CellAt(index) != nullptr;
}

void Grid::SettleSegment(const std::vector<platform::Handle<Building>>& moveables, GridIndex farEnd,
                         GridIndex back) {
    if (moveables.empty() || !IsInsideGrid(farEnd)) return;
    GridIndex target = farEnd;
    MoveMotion* motion = getComponent<MoveMotion>();
    platform::Handle<Building> anchor = moveables.back();
    for (std::size_t i = moveables.size(); i-- > 0;) {
        Building* b = moveables[i].get();
        if (!b) continue;
        if (i == moveables.size() - 1) {
            b->MoveToPosition(GetPositionBasedOnIndex(target), target, motion);
            continue;
        }
        const GridIndex next = ClampToGrid(target + back);
        Building* anchorBuilding = anchor.get();
        // After a stacking, anchor and target stay, so the next building is tried against the same
        // tower. With buildings in columns 0, 1 and 3 swiped right to column 3, the one from
        // column 1 may stack there by way of column 2; the one from column 0 then stacks too, or
        // stops in column 2 and becomes the new anchor.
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

GridIndex Grid::ClampToGrid(GridIndex index) const {
    // The lower bound is applied last, so a grid of size 0 gives index 0, not -1.
    return {std::max(std::min(index.row, gridHeight - 1), 0),
            std::max(std::min(index.column, gridWidth - 1), 0)};
}
