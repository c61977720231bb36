#pragma once

// One building piece. A free building stands on a cell and is in the grid's list of free
// buildings; a tower is a chain of buildings linked by stackedBuilding, of which only the
// bottom one is free and moves on its own, carrying the floors above it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/GridIndex.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneObject.h"
#include "rules/Stacking.h"

class Grid;
class MoveMotion;

class Building : public platform::Component {
public:
    // The cell the building stands on (for a floor of a tower: the cell it last moved to).
    GridIndex buildingIndex;
    // Stored with the layout; nothing uses it.
    GridIndex targetIndex;
    platform::Color color;
    // The probe that finds the cell below: a ray from the building's position + offset.
    platform::Vec3 raycastDirection{0.0f, -1.0f, 0.0f};
    platform::Vec3 offset{};
    // Raised when a plain move of this building has finished.
    platform::Event<> OnMovementDone;
    // The trail shown while the building slides, or none.
    platform::Handle<platform::ParticleEffect> trail;
    std::int32_t level = 1;
    // The building standing directly on this one, or none.
    platform::Handle<Building> stackedBuilding;
    // World height of this building's floor in its tower.
    float floorHeight = 0.0f;

    platform::Color MyColor() const { return color; }
    void SetMyColor(platform::Color value);

    void Initialize();
    GridIndex GetIndexFromGrid() const;

    // --- stacking ---
    // Stacking never makes a loop, but a chain looped by bad content must end a walk up the
    // tower instead of hanging the game: every walk stops after this many floors.
    static constexpr std::size_t kMaxTowerFloors = 1 << 16;
    // Calls `visit(floor)` for `bottom` and each floor above it in turn, bottom first, for at
    // most kMaxTowerFloors floors. `B` is Building or const Building.
    template <class B, class Visit>
    static void ForEachFloorUp(B& bottom, Visit&& visit) {
        B* floor = &bottom;
        for (std::size_t count = 0; floor && count < kMaxTowerFloors; ++count) {
            visit(*floor);
            floor = floor->stackedBuilding.get();
        }
    }

    bool CanStackWith(const Building& b) const;
    // The top of the tower that this building is part of, walking up from here.
    Building& TopOfTower();
    const Building& TopOfTower() const;
    float GetFinalStackPositionY() const;
    std::vector<platform::Handle<Building>> GetAllStackedBuildings() const;
    static void TraverseStackedAndAppendToList(platform::Handle<Building> current,
                                               std::vector<platform::Handle<Building>>& list);
    static void StackOnBuilding(Building& a, Building& b);

    // The most copies a double stack drops (rules/Stacking.h).
    static constexpr std::int32_t kMaxDoubleStackCopies = rules::kMaxDoubleStackCopies;

    // Raised when a double stack has made its copies, which then drop onto the tower, with
    // how many it made (the stacking building's level, at most kMaxDoubleStackCopies).
    static inline platform::Event<std::int32_t> DoubleStacked;

    // --- moves ---
    // The state changes of a move, all at once; then `motion`, when there is one, shows it
    // (MoveMotion.h). To the cell `index` at `position`:
    void MoveToPosition(platform::Vec3 position, GridIndex index, MoveMotion* motion);
    // ... and onto the tower of `b`, which stands at `stackPosition`: this building leaves
    // the grid's free buildings, the tower takes the combined level, and this building and
    // the floors it carries go on top of it.
    void MoveToPositionAndStack(platform::Vec3 position, GridIndex index, Building& b, Grid& g,
                                platform::Vec3 stackPosition, MoveMotion* motion);

protected:
    void onCreate() override;

private:
    void ApplyColor();
};
