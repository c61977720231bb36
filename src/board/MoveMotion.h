#pragma once

// What the player sees of a move, building by building. The board resolves a swipe at once
// in its scan: indexes, the list of free buildings, tower links, levels and floor heights.
// Then it hands each building's move to the motion on the board's object, which shows it
// and, for a double stack, drops the copies once the carried floors have landed (the game's
// is presentation/BuildingMotion.h, which the stacking level and the stage put on their
// boards). A board without one changes only its state: nothing glides, no notice shows, no
// plain move ends, and a double stack drops no copies.

#include "platform/Component.h"
#include "platform/Math.h"

class Building;

class MoveMotion : public platform::Component {
public:
    // `building` glides to `position`, its new cell's, carrying its floors; then it raises
    // its OnMovementDone.
    virtual void MoveToPosition(Building& building, platform::Vec3 position) = 0;
    // `building` glides to `position` and hops onto the tower beside it, landing at
    // `stackJumpPosition` (the top of the tower as it stood before the stacking); its
    // carried floors follow to the heights the stacking gave them. A double stack's copies
    // drop onto the tower once they have landed.
    virtual void MoveToPositionAndStack(Building& building, platform::Vec3 position,
                                        platform::Vec3 stackJumpPosition, bool doubleStack) = 0;
};
