/*
 * Places an arrow over a board and plays its short life. The three public functions chain:
 * viewForwardOver() gives the axis that placeHintArrow() takes, and the placement goes on to
 * showHintArrow(). Directions and sizes are measured from the cells' world positions, so a turned
 * or scaled board needs no special case. Once shown, the arrow is driven by one tween sequence
 * that ends by destroying it.
 */
#include "host/HintArrow.h"

#include <algorithm>
#include <cmath>

#include "board/Grid.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/StateDrivenCamera.h"
#include "platform/World.h"
#include "platform/tween/Tween.h"

namespace host {
namespace {

using platform::Vec3;

constexpr float kPopSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kNudgeSeconds = 0.3f;  // about: forward, and as long back
constexpr float kNudgeCells = 0.3f;
constexpr float kShortestCells = 1.6f;
constexpr float kBoardShare = 0.45f;  // of the cells along the swipe
constexpr float kWidthCells = 1.6f;
constexpr float kThickness = 0.66f;      // the shipped look's widest part, its head
constexpr float kClearanceCells = 0.4f;  // between the tallest roof and the arrow

// x picks the row and y the place in it. Null means out of range or an empty handle.
const GridUnit* cellAt(const Grid& grid, int x, int y) {
    const auto& rows = grid.GridUnits();
    if (x < 0 || y < 0 || x >= static_cast<int>(rows.size())) return nullptr;
    const auto& row = rows[static_cast<std::size_t>(x)];
    if (y >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<std::size_t>(y)].get();
}

// The world step from one cell to the next the given way (row and column of the grid's
// index), measured across the whole board; zero when it has no two cells that way.
Vec3 measuredStep(const Grid& grid, GridIndex along) {
    const int rows = static_cast<int>(grid.GridUnits().size());
    const int columns = rows > 0 ? static_cast<int>(grid.GridUnits().front().size()) : 0;
    const int span = along.row != 0 ? rows - 1 : columns - 1;
    if (span <= 0) return {};
    const GridUnit* first = cellAt(grid, 0, 0);
    // With 5 rows, the step down is cell (4, 0) minus cell (0, 0), divided by 4. A missing corner
    // cell gives zero, as a board too short that way does.
    const GridUnit* last = cellAt(grid, along.row != 0 ? span : 0, along.column != 0 ? span : 0);
    if (!first || !last) return {};
    const Vec3 step =
        (last->transform().position() - first->transform().position()) / static_cast<float>(span);
    // The measurement runs toward higher indices, so Up and Left turn it round.
    return along.row < 0 || along.column < 0 ? -step : step;
}

// The index step a swipe moves buildings by, as the grid's scans do.
GridIndex indexStep(Direction swipe) {
    switch (swipe) {
        case Direction::Right:
            return {0, 1};
        case Direction::Left:
            return {0, -1};
        case Direction::Up:
            return {-1, 0};
        case Direction::Down:
            return {1, 0};
    }
    return {0, 1};
}

// Unit axes along the ground, for a board that gives no measured step.
Vec3 fallbackAxis(Direction swipe) {
    switch (swipe) {
        case Direction::Right:
            return {1, 0, 0};
        case Direction::Left:
            return {-1, 0, 0};
        case Direction::Up:
            return {0, 0, 1};
        case Direction::Down:
            return {0, 0, -1};
    }
    return {1, 0, 0};
}

// Drops the height, so cells at different heights don't tilt the way or lengthen the step.
Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

HintArrowPlacement placeHintArrow(const Grid& grid, Direction swipe,
                                  std::optional<Vec3> viewForward) {
    Vec3 sum{};
    int cells = 0;
    // Lets the first cell's height win even below zero; a board without cells takes the middle's
    // height instead.
    float top = -INFINITY;
    for (const auto& row : grid.GridUnits()) {
        for (const auto& handle : row) {
            if (const GridUnit* cell = handle.get()) {
                sum += cell->transform().position();
                top = std::max(top, cell->transform().position().y);
                ++cells;
            }
        }
    }
    const Vec3 middle = cells > 0 ? sum / static_cast<float>(cells) : grid.transform().position();
    if (cells == 0) top = middle.y;
    // The storeys are the only building shapes; upper floors stand elsewhere in the tree,
    // so the whole world's are measured (a level shows one board).
    for (const platform::Renderer* shape : grid.object().world()->findAll<platform::Renderer>()) {
        if (shape->detail == platform::RenderDetail::Storey)
            top = std::max(top, shape->worldBounds().max().y);
    }

    const GridIndex along = indexStep(swipe);
    const Vec3 step = flat(measuredStep(grid, along));
    const float stepLength = platform::length(step);
    // Swapping row and column gives the other axis of the board. Only its length is used, so its
    // sign doesn't matter.
    const Vec3 across = flat(measuredStep(grid, {along.column, along.row}));
    // On a single row swiped Up, the column spacing stands in for the cell size, but never less
    // than 1, so the arrow can't shrink to nothing.
    const float cellSize =
        stepLength > 0.0f ? stepLength : std::max(platform::length(across), 1.0f);
    const Vec3 way = stepLength > 0.0f ? step / stepLength : fallbackAxis(swipe);
    const auto& rows = grid.GridUnits();
    const std::size_t cellsAlong =
        along.row != 0 ? rows.size() : (rows.empty() ? 0 : rows.front().size());

    HintArrowPlacement at;
    at.direction = way;
    at.facing = Vec3::up();
    if (viewForward) {
        // Into the plane facing the camera; a way along the view itself stays flat.
        const Vec3 forward = platform::normalized(*viewForward);
        // Takes away the part of the way that runs along the view. For way (0, 0, 1) and forward
        // (0, -0.6, 0.8), the dot product is 0.8 and the rest is (0, 0.48, 0.36), which normalizes
        // to (0, 0.8, 0.6): the arrow rises up the screen.
        const Vec3 seen = way - forward * platform::dot(way, forward);
        if (platform::length(seen) > 1e-3f) {
            at.direction = platform::normalized(seen);
            at.facing = -forward;
        }
    }
    at.width = kWidthCells * cellSize;
    // The minimum holds up to three cells (3 × 0.45 = 1.35, under 1.6); four cells give 1.8.
    at.length = std::max(kShortestCells, kBoardShare * static_cast<float>(cellsAlong)) * cellSize;
    // Its lower end clears the roofs too.
    const float drop = 0.5f * at.length * std::abs(at.direction.y) + 0.5f * kThickness * at.width;
    // With a cell size of 1, length 1.8, width 1.6 and direction.y 0.8, drop is 0.72 + 0.528 =
    // 1.248, so the middle floats 1.648 above the top.
    at.position = {middle.x, top + kClearanceCells * cellSize + drop, middle.z};
    return at;
}

platform::SceneObject& showHintArrow(platform::World& world, const platform::Prefab<>& look,
                                     const HintArrowPlacement& at, float seconds) {
    // The rotation's up axis is the reverse of the direction, because the template points along
    // its local -y.
    platform::SceneObject& arrow = world.instantiate(
        look.root(), at.position, platform::Quat::lookRotation(at.facing, -at.direction));
    const Vec3 full{at.width, at.length, at.width};
    // Starts from nothing, so the full-sized arrow isn't seen before the pop begins.
    arrow.transform().setLocalScale(Vec3::zero());

    // Dividing the width by kWidthCells gives back the cell size, so the nudge is 0.3 of a cell.
    const Vec3 ahead = at.position + at.direction * (kNudgeCells * at.width / kWidthCells);
    const float nudging = std::max(0.0f, seconds - kPopSeconds - kShrinkSeconds);
    // A whole number of nudges is fitted to the time left. For 2 seconds, nudging is 1.6, and 1.6
    // / 0.6 rounds to 3 nudges of about 0.27 seconds each way. The minimum of 1 keeps the division
    // below from being by zero.
    const int nudges = std::max(1, static_cast<int>(std::lround(nudging / (2.0f * kNudgeSeconds))));
    const float nudgeSeconds = nudging / (2.0f * static_cast<float>(nudges));
    platform::Sequence life = platform::Sequence::create(world);
    life.append(platform::tweens::scale(arrow, full, kPopSeconds).setEase(platform::Ease::OutQuad));
    for (int i = 0; i < nudges; ++i) {
        life.append(
            platform::tweens::move(arrow, ahead, nudgeSeconds).setEase(platform::Ease::InOutQuad));
        life.append(platform::tweens::move(arrow, at.position, nudgeSeconds)
                        .setEase(platform::Ease::InOutQuad));
    }
    life.append(platform::tweens::scale(arrow, Vec3::zero(), kShrinkSeconds)
                    .setEase(platform::Ease::InOutQuad));
    // The arrow may be gone before the sequence ends, so the callback holds a handle and not a
    // reference.
    platform::Handle<platform::SceneObject> arrowRef(arrow);
    life.onComplete([arrowRef] {
        if (platform::SceneObject* o = arrowRef.get()) o->world()->destroy(*o);
    });
    return arrow;
}

std::optional<platform::Vec3> viewForwardOver(const platform::World& world, const Grid& grid) {
    const platform::VirtualCamera* camera = platform::StateDrivenCamera::liveCameraIn(world);
    if (!camera) camera = grid.stageCamera();
    // Without a camera, placeHintArrow() keeps the arrow flat.
    if (!camera) return std::nullopt;
    return camera->transform().rotation() * platform::Vec3::forward();
}

}  // namespace host
