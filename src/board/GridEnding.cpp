// The merge check after every plain move, and the board's ending: ending objects grow on
// the empty walkable cells, and the end event is raised as each one finishes growing.

#include "board/Grid.h"
#include "board/GridUnitNormal.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/tween/Tween.h"
#include "rules/MergeCheck.h"

bool Grid::AnyMergesAvailable() const {
    rules::MergeCheck<rules::ColourValues> merges;
    for (const auto& handle : buildings) {
        if (const Building* building = handle.get(); building && merges.see(building->color))
            return true;
    }
    return false;
}

void Grid::CheckForAnyMergesAvailable() {
    if (!AnyMergesAvailable()) MakeItEnd();
}

void Grid::StopTakingMoves() {
    takesMoves_ = false;
}

void Grid::MakeItEnd() {
    std::vector<platform::Handle<GridUnitNormal>> emptyCells;
    for (std::int32_t column = 0; column < gridWidth; ++column) {
        for (std::int32_t row = 0; row < gridHeight; ++row) {
            auto* cell = dynamic_cast<GridUnitNormal*>(CellAt({row, column}));
            if (!cell || cell->type() != Scripts::Types::GridType::Normal) continue;
            // Switch the cell's own collider off first, so the probe sees only what stands on it.
            cell->DisableCollider();
            if (!cell->DoRaycast()) emptyCells.emplace_back(cell);
        }
    }
    const auto n = static_cast<std::int32_t>(emptyCells.size());
    if (n < 1) {
        // A full board has nowhere to grow decorations; it still ends.
        StopTakingMoves();
        OnNoMoreMergeAvailable.raise();
        return;
    }
    if (endingObjectsCount < 0) return;
    StopTakingMoves();

    platform::Handle<Grid> self(this);
    platform::World& w = *world();
    for (std::int32_t pick = 0; pick < n; ++pick) {
        const std::int32_t r = w.random().range(0, n);
        if (endingObjects.empty()) {
            OnNoMoreMergeAvailable.raise();
        } else {
            const std::int32_t t =
                w.random().range(0, static_cast<std::int32_t>(endingObjects.size()));
            GridUnitNormal* cell = emptyCells[static_cast<std::size_t>(r)].get();
            const platform::Prefab<>& decoration = endingObjects[static_cast<std::size_t>(t)];
            if (cell && decoration) {
                platform::SceneObject& copy = w.instantiate(decoration.root(), &cell->object());
                copy.transform().setLocalScale(platform::Vec3::zero());
                platform::tweens::scale(copy, platform::Vec3::one(), 2.0f).onComplete([self] {
                    if (Grid* grid = self.get()) grid->OnNoMoreMergeAvailable.raise();
                });
            }
        }
    }
}
