#pragma once

// The sky around a board's floating island: a few soft clouds drifting below and beside it
// and two far-off islets, placed and sized by the island so that every board, from one cell
// to sixteen by sixteen, is seen among them. Scenery only: none of it casts a shadow.

#include "board/StageFraming.h"
#include "platform/SceneObject.h"

void addSkyScenery(platform::SceneObject& board, const IslandExtent& island);
