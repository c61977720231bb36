/*
 * Changes the state of buildings: their colour, the cell they find below them, and the moves that
 * take them to another cell or onto another tower. Towers are chains through stackedBuilding, and
 * walks up them go through ForEachFloorUp, which limits their length. A move updates indices,
 * levels, links and floor heights first and hands over to the MoveMotion last, so the board's
 * state does not wait for the display and a move without motion is complete at once.
 */
#include "board/Building.h"

#include <algorithm>

#include "board/GlobalValues.h"
#include "board/Grid.h"
#include "board/GridUnit.h"
#include "board/MoveMotion.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "util/SameColour.h"

void Building::onCreate() {
    ApplyColor();
    if (level <= 0) level = 1;
    // The trail is looked up afresh in the second child, so a handle already in the field is
    // dropped.
    trail = nullptr;
    if (object().childCount() < 2) return;
    trail = object().child(1).getComponentInChildren<platform::ParticleEffect>(true);
    platform::ParticleEffect* effect = trail.get();
    if (!effect) return;
    effect->stop();
    // A building on the ground has height 0 by default and, at the layout's default building
    // height of 0.8, the floor above it has 0.8, so 0.5 parts the two.
    if (floorHeight > 0.5f) {
        // Floors of a pre-built tower never slide on their own, so they never show a trail.
        world()->destroy(effect->object());
        trail = nullptr;
    }
}

void Building::ApplyColor() {
    if (auto* renderer = object().getComponentInChildren<platform::Renderer>(true)) {
        renderer->material.color = color;
    }
}

void Building::SetMyColor(platform::Color value) {
    color = value;
    ApplyColor();
}

// The cells need their colliders and indices before this runs, or the index comes from the world
// position instead.
void Building::Initialize() {
    buildingIndex = GetIndexFromGrid();
}

GridIndex Building::GetIndexFromGrid() const {
    const platform::Vec3 position = transform().position();
    if (platform::World* w = world()) {
        const auto hit = w->physics().raycast(position + offset, raycastDirection);
        if (hit && hit->tag == "GridUnit") {
            if (platform::SceneObject* cellObject = hit->object.get()) {
                if (const auto* cell = cellObject->getComponent<GridUnit>()) return cell->index;
            }
        }
    }
    // No cell below: fall back on the world position, truncated toward zero (saturating).
    const auto truncate = [](float v) -> std::int32_t {
        // Converting NaN or an out-of-range float to an integer is undefined in C++, so those
        // cases are settled before the cast; 2.9 gives 2 and -0.9 gives 0.
        if (!(v == v)) return 0;  // NaN
        if (v >= 2147483647.0f) return INT32_MAX;
        if (v <= -2147483648.0f) return INT32_MIN;
        return static_cast<std::int32_t>(v);
    };
    return {truncate(position.x), truncate(position.z)};
}

// Colour alone decides; the levels play no part.
bool Building::CanStackWith(const Building& b) const {
    if (&b == this) return false;
    return sameColour(color, b.color);
}

Building& Building::TopOfTower() {
    Building* top = this;
    ForEachFloorUp(*this, [&top](Building& floor) { top = &floor; });
    return *top;
}

// The walk only records a pointer, so nothing is modified through the cast.
const Building& Building::TopOfTower() const {
    return const_cast<Building*>(this)->TopOfTower();
}

float Building::GetFinalStackPositionY() const {
    return TopOfTower().floorHeight + GlobalValues::Instance().buildingHeight;
}

// Lists the floors above this building, lowest first and without the building itself; empty when
// it carries none.
std::vector<platform::Handle<Building>> Building::GetAllStackedBuildings() const {
    std::vector<platform::Handle<Building>> list;
    TraverseStackedAndAppendToList(stackedBuilding, list);
    return list;
}

void Building::TraverseStackedAndAppendToList(platform::Handle<Building> current,
                                              std::vector<platform::Handle<Building>>& list) {
    if (Building* first = current.get())
        ForEachFloorUp(*first, [&list](Building& floor) { list.emplace_back(&floor); });
}

// Puts `a` on the top of the tower above `b`, not necessarily on `b` itself. `a` must not already
// share a tower with `b`, or the chain would loop. Only the height of `a` is set; floors it
// carries are left to the caller.
void Building::StackOnBuilding(Building& a, Building& b) {
    if (platform::ParticleEffect* effect = a.trail.get()) {
        a.world()->destroy(effect->object());
    }
    a.trail = nullptr;
    Building& top = b.TopOfTower();
    a.floorHeight = top.floorHeight + GlobalValues::Instance().buildingHeight;
    top.stackedBuilding = &a;
}

void Building::MoveToPosition(platform::Vec3 position, GridIndex index, MoveMotion* motion) {
    buildingIndex = index;
    if (motion) motion->MoveToPosition(*this, position);
}

void Building::MoveToPositionAndStack(platform::Vec3 position, GridIndex index, Building& b,
                                      Grid& g, platform::Vec3 stackPosition, MoveMotion* motion) {
    buildingIndex = index;
    // The landing point is fixed before the stacking changes any tower.
    const platform::Vec3 stackJumpPosition{stackPosition.x, b.GetFinalStackPositionY(),
                                           stackPosition.z};

    const auto self = std::find_if(g.buildings.begin(), g.buildings.end(),
                                   [this](const auto& h) { return h.get() == this; });
    if (self != g.buildings.end()) g.buildings.erase(self);
    // Both rules need the two levels from before the move, so this comes before b.level is
    // overwritten.
    const bool doubleStack = rules::isDoubleStack(level, b.level);
    b.level = rules::combinedLevel(level, b.level);
    StackOnBuilding(*this, b);
    // The floors this building carries go on top of it, one above the other.
    const float height = GlobalValues::Instance().buildingHeight;
    // StackOnBuilding raised only this building. Landing on a lone building at height 0 with a
    // building height of 0.8, it gets 0.8 and its carried floors 1.6 and 2.4.
    const std::vector<platform::Handle<Building>> carried = GetAllStackedBuildings();
    for (std::size_t i = 0; i < carried.size(); ++i) {
        Building* floor = carried[i].get();
        if (!floor) continue;
        const Building* below = i == 0 ? this : carried[i - 1].get();
        floor->floorHeight = (below ? below->floorHeight : floorHeight) + height;
    }

    if (motion) motion->MoveToPositionAndStack(*this, position, stackJumpPosition, doubleStack);
}
