/*
 * Turns a level description into a board template: a root carrying the grid and the level's
 * details, with cells, towers, island, scenery and camera below it. The grid is filled along the
 * way with pointers to the rows, bottom buildings and camera made here, so these must stay in the
 * same object tree. Cells and buildings share one position function, and the island's extent,
 * completed with the tallest tower's height, is what the scenery and the camera are fitted to.
 */
#include "board/BoardBuilder.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "board/Building.h"
#include "board/Grid.h"
#include "board/GridRow.h"
#include "board/GridUnitNormal.h"
#include "board/GridUnitObstacle.h"
#include "board/Island.h"
#include "board/LevelInfo.h"
#include "board/SkyScenery.h"
#include "board/StageFit.h"
#include "board/StageFraming.h"
#include "format/Palette.h"
#include "platform/ParticleEffect.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "platform/VirtualCamera.h"

using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr float kCellThickness = 0.2f;
constexpr float kBuildingFootprint = 0.8f;  // of a cell
constexpr float kProbeInset = 0.05f;        // probes start just inside their own collider

std::string cellName(std::size_t x, std::size_t y) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

SceneObject& addChild(SceneObject& parent, std::string name, Vec3 localPosition = {}) {
    SceneObject& child = parent.adoptChild(SceneObject::createDetached(std::move(name)));
    child.transform().setLocalPosition(localPosition);
    return child;
}

// Returns the renderer so that callers can set what few shapes need, such as taper, detail or
// mark.
platform::Renderer& addShape(SceneObject& object, platform::Color color, Vec3 size,
                             Vec3 center = {},
                             platform::ShapeKind shape = platform::ShapeKind::Box) {
    auto& renderer = object.addComponent<platform::Renderer>();
    renderer.material.color = color;
    renderer.size = size;
    renderer.center = center;
    renderer.shape = shape;
    return renderer;
}

SceneObject& addPart(SceneObject& parent, std::string name, Vec3 localPosition, float yawDegrees) {
    SceneObject& part = addChild(parent, std::move(name), localPosition);
    part.transform().setLocalRotation(platform::Quat::angleAxis(yawDegrees, Vec3::up()));
    return part;
}

// A cairn of three weathered stones narrowing upward, with a patch of moss: an obstacle that
// reads as rock from any side. `variant` turns the stones so that neighbours differ.
void addRock(SceneObject& cell, float cellSize, std::size_t variant) {
    const float s = cellSize;
    // One of seven angles from 0 to 78 degrees. Both 31 and 17 leave 3 when divided by 7, so a
    // step along a row or a column always changes the angle. Cell [1, 2] has variant 65, remainder
    // 2 and a turn of 26 degrees.
    const float turn = static_cast<float>(variant % 7) * 13.0f;
    struct Stone {
        Vec3 size;
        float y, yaw, taper;
        platform::Color color;
    };
    // Widths scale with the cell but heights do not. Taking y as each stone's middle, the stones
    // span 0 to 0.42, 0.41 to 0.73 and 0.73 to 0.93, so no gap shows between them. A change to one
    // height means moving the stones above it, and the moss, which sits at 0.42.
    const Stone stones[] = {
        {{0.74f * s, 0.42f, 0.7f * s}, 0.21f, 8.0f, -0.3f, {0.55f, 0.53f, 0.51f, 1.0f}},
        {{0.5f * s, 0.32f, 0.46f * s}, 0.57f, 34.0f, -0.34f, {0.62f, 0.6f, 0.57f, 1.0f}},
        {{0.28f * s, 0.2f, 0.26f * s}, 0.83f, -18.0f, -0.4f, {0.69f, 0.67f, 0.63f, 1.0f}},
    };
    SceneObject& rock = addPart(cell, "Rock", {}, turn);
    for (std::size_t i = 0; i < std::size(stones); ++i) {
        const Stone& stone = stones[i];
        SceneObject& part =
            addPart(rock, "Stone " + std::to_string(i + 1), {0.0f, stone.y, 0.0f}, stone.yaw);
        addShape(part, stone.color, stone.size).taper = stone.taper;
    }
    SceneObject& moss = addChild(rock, "Moss", {0.2f * s, 0.42f, -0.16f * s});
    addShape(moss, {0.42f, 0.6f, 0.3f, 1.0f}, {0.3f * s, 0.08f, 0.24f * s}, {},
             platform::ShapeKind::Sphere);
}

void addCell(SceneObject& row, const CellSpec& spec, std::size_t x, std::size_t y, Vec3 position,
             const BoardLayout& layout) {
    SceneObject& cell = addChild(row, "Cell " + cellName(x, y), position);
    cell.setTag("GridUnit");
    auto& collider = cell.addComponent<platform::BoxCollider>();
    // The cell's origin lies on its top face, with the slab hanging below, so a building placed at
    // the cell's position stands exactly on it.
    collider.center = {0.0f, -kCellThickness / 2, 0.0f};
    collider.size = {layout.cellSize, kCellThickness, layout.cellSize};
    SceneObject& tile = addChild(cell, "Tile", {0.0f, -kCellThickness / 2, 0.0f});
    const Vec3 tileSize{layout.cellSize * 0.96f, kCellThickness, layout.cellSize * 0.96f};
    if (spec.kind == CellSpec::Kind::Obstacle) {
        cell.addComponent<GridUnitObstacle>();
        addShape(tile, {0.5f, 0.56f, 0.42f, 1.0f}, tileSize);  // trodden, stony grass
        addRock(cell, layout.cellSize, x * 31 + y * 17);
        // An obstacle keeps its collider and tile but gets no GridUnitNormal, and so none of the
        // probe settings below.
        return;
    }
    auto& unit = cell.addComponent<GridUnitNormal>();
    // The probe starts 0.05 below the top face, inside the slab's 0.2, and points up. Starting
    // there puts the bottom of a building standing on the cell ahead of the ray and not level with
    // its start. The unit is given its own collider, which the ray starts in.
    unit.offset = {0.0f, -kProbeInset, 0.0f};
    unit.raycastDirection = {0.0f, 1.0f, 0.0f};
    unit.collider = &collider;
    // Two greens alternate like a chessboard, so that neighbouring cells can be told apart.
    addShape(tile,
             (x + y) % 2 == 0 ? platform::Color{0.55f, 0.74f, 0.42f, 1.0f}
                              : platform::Color{0.50f, 0.69f, 0.38f, 1.0f},
             tileSize);
}

Building& addBuilding(SceneObject& parent, const FloorSpec& floor, platform::Color color, int mark,
                      float floorHeight, Vec3 cellPosition, const std::string& name,
                      const BoardLayout& layout) {
    // A building's origin is the middle of its base, which is why the collider and the body below
    // are both raised by half a storey.
    SceneObject& object = addChild(parent, name, cellPosition + Vec3{0.0f, floorHeight, 0.0f});
    object.setTag("Building");
    const float h = layout.buildingHeight;
    const float side = layout.cellSize * kBuildingFootprint;
    auto& collider = object.addComponent<platform::BoxCollider>();
    collider.center = {0.0f, h / 2, 0.0f};
    collider.size = {side, h, side};
    auto& building = object.addComponent<Building>();
    building.color = color;
    building.level = floor.level;
    building.floorHeight = floorHeight;
    // The mirror of the cell's probe: it starts 0.05 above the base, inside the building's own
    // collider, and looks down at what carries it.
    building.raycastDirection = {0.0f, -1.0f, 0.0f};
    building.offset = {0.0f, kProbeInset, 0.0f};

    // Child 0 is the body that shows the colour; child 1 holds the trail.
    SceneObject& body = addChild(object, "Body", {0.0f, h / 2, 0.0f});
    // Drawn as one storey of a building, with its colour's mark on every face.
    platform::Renderer& shape = addShape(body, color, {side, h * 0.94f, side});
    shape.detail = platform::RenderDetail::Storey;
    shape.mark = mark;
    SceneObject& trail = addChild(object, "Trail", {0.0f, kProbeInset, 0.0f});
    auto& particles = trail.addComponent<platform::ParticleEffect>();
    // No puffs appear until something starts the effect.
    particles.playOnStart = false;
    // Soft puffs kicked up behind a gliding building.
    particles.color = {1.0f, 0.98f, 0.94f, 0.85f};
    particles.rate = 36.0f;
    particles.lifetime = 0.45f;
    particles.size = 0.26f;
    return building;
}

void placeStageCamera(SceneObject& board, const IslandExtent& island, Grid& grid,
                      const BoardLayout& layout) {
    // Looking down at 50 degrees: steep enough to see every cell, low enough to see the
    // storeys' faces and the island's side; fitted to a portrait phone screen.
    const StageFrame frame;
    // The pose, the lens and the later refitting all take their values from this one frame;
    // changing the angle or field of view in just one of them would make the view jump at the
    // first refit.
    const StagePose pose = frameIsland(island, frame);
    SceneObject& cameraObject = addChild(board, "StageCamera", pose.position);
    cameraObject.transform().setLocalRotation(pose.rotation);
    auto& camera = cameraObject.addComponent<platform::VirtualCamera>();
    camera.lens.fieldOfView = frame.fieldOfView;
    // Plain pointers into the board: the camera object is a child of the root, which also carries
    // the grid.
    grid.stageCameraRef = &camera;
    grid.cameraPosition = &cameraObject;
    // Framed again as the screen and the towers change.
    auto& fit = cameraObject.addComponent<StageFit>();
    // The fit receives the storey's size and not island.above, because that height describes only
    // the towers the level starts with.
    fit.islandWidth = island.width;
    fit.islandDepth = island.depth;
    fit.islandBelow = island.below;
    fit.buildingSide = layout.cellSize * kBuildingFootprint;
    fit.storeyHeight = layout.buildingHeight;
    fit.pitchDegrees = frame.pitchDegrees;
}

}  // namespace

const std::vector<std::string>& standardEndingObjects() {
    // Built once on the first call and kept for the whole run, so callers may hold the reference.
    static const std::vector<std::string> names{"tree", "bush", "flowers"};
    return names;
}

// Throws LevelFileError when an ending object has no decoration. The grid component comes first
// because each later step adds to it, and the camera last because it needs the finished extent.
std::shared_ptr<platform::Template> buildBoardTemplate(const LevelDescription& level,
                                                       const BoardLayout& layout,
                                                       const DecorationLookup& decorations,
                                                       const std::string& templateName) {
    // The caller's name wins, then the level's own, then "Board".
    auto board = std::make_shared<platform::Template>(
        !templateName.empty() ? templateName : (level.name.empty() ? "Board" : level.name));
    SceneObject& root = board->root();
    auto& grid = root.addComponent<Grid>();
    auto& info = root.addComponent<LevelInfo>();
    info.levelName = level.name;
    info.par = level.par.value_or(0);
    info.tip = level.tip.value_or("");
    // Only the bare name is kept: a source of "levels/03.txt" gives "03".
    info.fileName = std::filesystem::path(level.source).stem().string();

    // A level that leaves the list out gets the standard objects; one that gives an empty list
    // gets none.
    const std::vector<std::string>& names =
        level.endingObjects ? *level.endingObjects : standardEndingObjects();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Without a lookup function every name counts as not found, so such a call succeeds only
        // for a level whose list is empty.
        platform::Prefab<> decoration = decorations ? decorations(names[i]) : platform::Prefab<>();
        if (!decoration) {
            throw LevelFileError(level.source + ": endingObjects entry " + std::to_string(i + 1) +
                                 ": there is no decoration named \"" + names[i] + "\"");
        }
        grid.endingObjects.push_back(decoration);
    }

    const float s = layout.cellSize;
    // Centres the board on the root's origin. Here x is the row and y the column, so y runs along
    // the world's X axis and x along its Z axis, downward. With cells of size 1 and a width of 4
    // the columns stand at -1.5, -0.5, 0.5 and 1.5; with a height of 3 the rows stand at 1, 0 and
    // -1.
    const auto cellPosition = [&](std::size_t x, std::size_t y) {
        return Vec3{(static_cast<float>(y) - static_cast<float>(level.width() - 1) / 2.0f) * s,
                    0.0f,
                    (static_cast<float>(level.height() - 1) / 2.0f - static_cast<float>(x)) * s};
    };

    for (std::size_t x = 0; x < level.height(); ++x) {
        SceneObject& rowObject = addChild(root, "Row " + std::to_string(x));
        // Rows are appended in order, so a row's index in the grid equals its x.
        grid.gridRows.emplace_back(&rowObject.addComponent<GridRow>());
        for (std::size_t y = 0; y < level.width(); ++y)
            addCell(rowObject, level.rows[x][y], x, y, cellPosition(x, y), layout);
    }

    // Worked out once for the whole palette, so that a letter has the same mark on every building.
    const std::map<char, int> marks = marksOf(level.palette);
    // Free buildings in reading order; a pre-built tower stands in a holder of its own, so
    // that its upper floors are not children of the grid.
    for (std::size_t x = 0; x < level.height(); ++x) {
        for (std::size_t y = 0; y < level.width(); ++y) {
            const CellSpec& spec = level.rows[x][y];
            if (spec.kind != CellSpec::Kind::Building) continue;
            const Vec3 at = cellPosition(x, y);
            // The holder stays at the root's origin, so the same cell position is right under
            // either parent.
            SceneObject& holder =
                spec.floors.size() > 1 ? addChild(root, "Tower " + cellName(x, y)) : root;
            Building* below = nullptr;
            float height = 0.0f;
            for (std::size_t f = 0; f < spec.floors.size(); ++f) {
                const FloorSpec& floor = spec.floors[f];
                const std::string name = std::string("Building ") + floor.letter +
                                         std::to_string(floor.level) + " " + cellName(x, y) +
                                         (f > 0 ? " floor " + std::to_string(f) : "");
                // Both at() calls throw for a letter that is missing, so an unknown colour stops
                // the build and does not yield a building with a default look.
                Building& building = addBuilding(holder, floor, level.palette.at(floor.letter),
                                                 marks.at(floor.letter), height, at, name, layout);
                // Only the bottom floor enters the grid's list; each higher one is reached through
                // the stackedBuilding of the floor beneath. A tower of three thus adds one entry
                // and two links.
                if (below) {
                    below->stackedBuilding = &building;
                } else {
                    grid.buildings.emplace_back(&building);
                }
                below = &building;
                // Floor f therefore stands at f storeys: the third floor of a tower starts at
                // twice the building height.
                height += layout.buildingHeight;
            }
        }
    }

    IslandExtent island = addIsland(root, static_cast<float>(level.width()) * s,
                                    static_cast<float>(level.height()) * s);
    // Starts at 1 because cells without buildings may have no floors; even a bare board then
    // counts as one storey high.
    std::size_t tallest = 1;
    for (const auto& row : level.rows) {
        for (const CellSpec& cell : row)
            tallest = std::max(tallest, cell.floors.size());
    }
    // Leaves one storey of room over the tallest tower: three floors give an extent of four
    // storeys. It must be set before the two calls below, which take the extent as it stands.
    island.above = static_cast<float>(tallest + 1) * layout.buildingHeight;
    addSkyScenery(root, island);
    placeStageCamera(root, island, grid, layout);
    return board;
}
