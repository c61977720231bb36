#pragma once

// How much of each free tower on the board shows in the frame the renderer drew last: the
// shares that `skystack render --report` prints and that the shipped levels are held to.

#include <string>
#include <vector>

#include "board/GridIndex.h"
#include "format/LevelFile.h"
#include "platform/World.h"
#include "render/CameraPose.h"
#include "render/ShownShare.h"
#include "render/Viewport.h"

class Grid;

namespace render::gl {
class IdPass;
}

struct TowerShown {
    GridIndex cell;   // where the tower stands: x the row, y the column, from 0
    char letter = 0;  // its colour's palette letter, 0 when the palette has none for it
    int level = 0;    // the tower's level
    render::ShownShare shown;
};

// One entry per free building of `grid`, each with the floors standing on it, in the
// board's order.
std::vector<TowerShown> measureTowersShown(render::gl::IdPass& pass, const platform::World& world,
                                           const Grid& grid, const LevelDescription& level,
                                           const render::CameraPose& camera,
                                           render::Viewport viewport);

// "r2 at row 3, column 1: 87% shows": the tower, where it stands, the share (rounded down).
std::string describe(const TowerShown& tower);
