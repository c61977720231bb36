#pragma once

// What the player sees of a move, building by building: the glide to a cell, the hop onto
// a tower, the carried floors following one after another, and the copies of a double
// stack dropping from the sky. The state changes of a stacking happen at once, when the
// board resolves the move (board/Building.cpp); the notices, the dust and the copies come
// from tween completions. The stacking level and the stage put one on each board's object
// (board/MoveMotion.h).
//
// Every sequence is registered with the command queue, so that the next swipe waits for the
// move to play out. Every sequence, dust puff and notice is made in the building's own world,
// never in the "current" one: with a second world alive (a tool's, a test's) the move stays
// whole. The timings are rules/MoveTimings.h, which the rules model counts on too.

#include "board/Building.h"
#include "board/MoveMotion.h"
#include "platform/Event.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/tween/Ease.h"

namespace platform {
class World;
}

class BuildingMotion : public MoveMotion {
public:
    // Raised with the landing point whenever a landing raises dust (a building, a carried
    // floor or a double stack's copy settling on a tower), whether or not a dust template is
    // set; hosts play the landing sound on it.
    static inline platform::Event<platform::Vec3> DustRaised;

    void MoveToPosition(Building& building, platform::Vec3 position) override;
    void MoveToPositionAndStack(Building& building, platform::Vec3 position,
                                platform::Vec3 stackJumpPosition, bool doubleStack) override;

private:
    // The completion steps outlive a call: these are the building's, not the motion's.
    static void MoveStackedBuildings(Building& building, platform::Vec3 position, float moveTime,
                                     platform::Ease ease, bool doNotStackJump,
                                     platform::Vec3 stackJumpPosition, bool doubleStack);
    static void DoDoubleStack(Building& building, float newFloorHeight,
                              platform::Handle<Building> previousStackedBuilding,
                              int stackedBuildingIndex, float buildingHeight,
                              platform::Vec3 stackJumpPosition, float moveTime);
    // In `world`: the building's own, which a completion step no longer reaches through it.
    static void CreateDustEffect(platform::World& world, platform::Vec3 position);
};
