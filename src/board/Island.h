#pragma once

// The floating island a board stands on: a grass top the board's size and a margin with a
// few bushes and flowers on it, turf hanging over its edge, and earth and rock tapering away
// beneath to a tip, deeper for larger boards. Its sides lean less than the stage camera looks
// down, so that they show. None of it but the plants casts a shadow: the sun's shadow map is
// kept for the board.

#include "board/StageFraming.h"
#include "platform/SceneObject.h"

// Adds the island under `board`, whose cells cover `width` x `depth` around its origin, with
// the grass just below the tiles' tops; returns its extent for the stage camera.
IslandExtent addIsland(platform::SceneObject& board, float width, float depth);
