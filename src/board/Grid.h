#pragma once

// The board of one level: rows of cells, the buildings standing on them, the move
// resolution of a swipe, the merge check and the ending. What a move looks like is the
// motion's on the board's object (MoveMotion.h); the swipes and the move queue reach the
// board from above (turn/BoardSwipes.h, turn/MoveBuildingsCommand.h).
//
// Layout: the grid's child objects are its rows (each row's children are its cells) and
// its free buildings; upper floors of a pre-built tower stand elsewhere in the object tree
// and are reached through stackedBuilding only.

#include <cstdint>
#include <memory>
#include <vector>

#include "board/Building.h"
#include "board/GridIndex.h"
#include "board/GridRow.h"
#include "board/GridUnit.h"
#include "format/Direction.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/VirtualCamera.h"

class Grid : public platform::Component {
public:
    std::int32_t gridWidth = 0;
    std::int32_t gridHeight = 0;
    std::vector<platform::Handle<GridRow>> gridRows;
    std::vector<std::vector<platform::Handle<GridUnit>>> gridUnits;
    std::vector<platform::Handle<Building>> buildings;
    std::vector<platform::Prefab<>> endingObjects;
    std::int32_t endingObjectsCount = 0;
    platform::Handle<platform::VirtualCamera> stageCameraRef;
    // Set with the layout; nothing reads it.
    platform::Handle<platform::SceneObject> cameraPosition;
    platform::Event<> OnNoMoreMergeAvailable;

    const std::vector<std::vector<platform::Handle<GridUnit>>>& GridUnits() const {
        return gridUnits;
    }
    const std::vector<platform::Handle<Building>>& Buildings() const { return buildings; }
    platform::VirtualCamera* stageCamera() const { return stageCameraRef.get(); }

    void Initialize();
    void DeInitialize();
    void UnSubscribeFromActions();
    // Authoring: rebuilds gridRows and buildings from the grid's child objects.
    void FillRowsAndBuildings();
    platform::Vec3 GetPositionBasedOnIndex(GridIndex index) const;

    // --- moves ---
    void MoveBuildingsToRight();
    void MoveBuildingsToLeft();
    void MoveBuildingsToUp();
    void MoveBuildingsToDown();
    // Settles one segment of a line, its buildings in scan order: the last one goes to
    // `farEnd`, and each one before it stacks onto the tower ahead of it or stops one `back`
    // step short of it.
    void SettleSegment(const std::vector<platform::Handle<Building>>& moveables, GridIndex farEnd,
                       GridIndex back);

    // --- merge check and ending ---
    // Whether two free buildings still share a colour (rules/MergeCheck.h). A board without
    // one is ending, its last move perhaps still playing.
    bool AnyMergesAvailable() const;
    // Ends the board when no merge is left; every plain move's end runs it.
    void CheckForAnyMergesAvailable();
    void MakeItEnd();
    // False once the ending has begun: from then on the board ignores swipes, and moves
    // queued before it do nothing. The level finishes only when the decorations have
    // grown, seconds later; the board must not move in between.
    bool TakesMoves() const { return takesMoves_; }

private:
    void InitializeAndConvertRows();
    void FillOutGridWidthAndHeight();
    void InitializeUnits();
    void InitializeBuildings();

    Building* GetBuildingOnIndex(GridIndex index) const;
    // The nearest index within the grid's rows and columns.
    GridIndex ClampToGrid(GridIndex index) const;
    // The cell at an index, or nullptr when the table holds none there (a short row, a
    // row child without a cell component). Moves treat such a place as an obstacle.
    GridUnit* CellAt(GridIndex index) const;
    bool IsInsideGrid(GridIndex index) const;
    void ScanLine(GridIndex first, GridIndex along, std::int32_t length, GridIndex back);
    void StopTakingMoves();

    bool takesMoves_ = true;
};
