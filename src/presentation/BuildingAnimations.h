#pragma once

// Lifts a building and the tower standing on it off the board: each piece rises to a
// fixed height, shrinks away and is destroyed, the lower ones taking longer.

#include "board/Building.h"
#include "platform/Component.h"

class BuildingAnimations : public platform::Component {
public:
    static void Delete(Building& b);

private:
    static void DeleteStackBuildings(Building& b);
};
