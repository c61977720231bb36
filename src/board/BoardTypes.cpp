/*
 * Connects the board's components to their content. registerBoardTypes gives each component type a
 * name and ties field names to C++ members, and the GridIndex codec reads the cell indices among
 * those fields. The quoted strings are what content is matched against, so changing one breaks
 * content that uses it, while a member can be renamed as long as its string stays.
 */
#include "board/BoardTypes.h"

#include "board/Building.h"
#include "board/GlobalValues.h"
#include "board/Grid.h"
#include "board/GridRow.h"
#include "board/GridUnitNormal.h"
#include "board/GridUnitObstacle.h"
#include "board/LevelInfo.h"
#include "board/StageFit.h"

// Accepts exactly two integers: [2, 3] gives row 2 and column 3, while [2] or [2, "a"] is reported
// through wrongType. The array and size tests come first because j[0] and j[1] may be looked at
// only once both exist.
void platform::FieldCodec<GridIndex>::read(const Json& j, GridIndex& d, ReadContext& ctx) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) {
        detail::wrongType(ctx, j, "a cell index [x, y]");
    }
    // Row before column, the same order that write in the header uses; a swap in one of them alone
    // would transpose indices on a round trip.
    FieldCodec<std::int32_t>::read(j[0], d.row, ctx);
    FieldCodec<std::int32_t>::read(j[1], d.column, ctx);
}

void registerBoardTypes(platform::TypeRegistry& registry) {
    // buildingMovementTime is the one field here registered with a range, and negative values are
    // within it.
    registry.component<GlobalValues>("GlobalValues")
        .field("buildingMovementTime", &GlobalValues::buildingMovementTime,
               platform::FieldRange{-kMaxTuningSeconds, kMaxTuningSeconds})
        .field("notifier", &GlobalValues::notifier)
        .field("doubleNotifier", &GlobalValues::doubleNotifier)
        .field("dustExplosion", &GlobalValues::dustExplosion)
        .field("cameraFeedbackMagnitude", &GlobalValues::cameraFeedbackMagnitude)
        .field("buildingHeight", &GlobalValues::buildingHeight);

    // The index is registered once here; the two cell types below name GridUnit as their base
    // instead of listing it again.
    registry.component<GridUnit>("GridUnit").field("index", &GridUnit::index);
    registry.component<GridUnitNormal>("GridUnitNormal")
        .inherits<GridUnit>()
        .field("offset", &GridUnitNormal::offset)
        .field("raycastDirection", &GridUnitNormal::raycastDirection)
        .field("layerMask", &GridUnitNormal::layerMask)
        .field("collider", &GridUnitNormal::collider);
    registry.component<GridUnitObstacle>("GridUnitObstacle").inherits<GridUnit>();

    registry.component<GridRow>("GridRow")
        .field("gridUnits", &GridRow::gridUnits)
        .field("rowLength", &GridRow::rowLength);

    // OnMovementDone has no entry, so listeners cannot be set through a content field.
    registry.component<Building>("Building")
        .field("buildingIndex", &Building::buildingIndex)
        .field("targetIndex", &Building::targetIndex)
        .field("color", &Building::color)
        .field("raycastDirection", &Building::raycastDirection)
        .field("offset", &Building::offset)
        .field("trail", &Building::trail)
        .field("level", &Building::level)
        .field("stackedBuilding", &Building::stackedBuilding)
        .field("floorHeight", &Building::floorHeight);

    // stageCamera is the one content name that differs from its member, stageCameraRef.
    registry.component<Grid>("Grid")
        .field("gridWidth", &Grid::gridWidth)
        .field("gridHeight", &Grid::gridHeight)
        .field("gridRows", &Grid::gridRows)
        .field("buildings", &Grid::buildings)
        .field("endingObjects", &Grid::endingObjects)
        .field("endingObjectsCount", &Grid::endingObjectsCount)
        .field("stageCamera", &Grid::stageCameraRef)
        .field("cameraPosition", &Grid::cameraPosition);
    registry.component<StageFit>("StageFit")
        .field("islandWidth", &StageFit::islandWidth)
        .field("islandDepth", &StageFit::islandDepth)
        .field("islandBelow", &StageFit::islandBelow)
        .field("buildingSide", &StageFit::buildingSide)
        .field("storeyHeight", &StageFit::storeyHeight)
        .field("pitchDegrees", &StageFit::pitchDegrees)
        .field("steepestPitch", &StageFit::steepestPitch)
        .field("leastClearShare", &StageFit::leastClearShare);
    registry.component<LevelInfo>("LevelInfo")
        .field("levelName", &LevelInfo::levelName)
        .field("par", &LevelInfo::par)
        .field("tip", &LevelInfo::tip)
        .field("fileName", &LevelInfo::fileName)
        .field("title", &LevelInfo::title);
}
