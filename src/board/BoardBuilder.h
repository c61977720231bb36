#pragma once

// Turns a level description into a board template laid out as the game expects: the grid
// with its rows of cells (each cell's collider tagged "GridUnit" and its probe looking up),
// free buildings and pre-built towers (each building's collider tagged "Building" and its
// probe looking down at its cell) and the stage camera. Its swipes and its motion are given
// to the board by whoever starts it (turn/BoardSwipes.h, presentation/BuildingMotion.h).
//
// World placement: cells are one unit apart on the ground plane (y = 0), row 0 at the
// far side (+z) and the first cell of a row on the left (-x), centred on the template's
// origin, so RIGHT, LEFT, UP and DOWN match the screen of a camera looking down the +z axis.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "format/LevelFile.h"
#include "platform/Template.h"

// The decorations a level ends with when its file names none.
const std::vector<std::string>& standardEndingObjects();

// Finds a decoration template by name; returns an empty prefab when there is none.
using DecorationLookup = std::function<platform::Prefab<>(const std::string& name)>;

struct BoardLayout {
    float cellSize = 1.0f;
    float buildingHeight = 0.8f;  // GlobalValues::buildingHeight of the game that plays it
};

// Throws LevelFileError when a named decoration does not exist. The template is named
// `templateName`, or after the level when that is empty.
std::shared_ptr<platform::Template> buildBoardTemplate(const LevelDescription& level,
                                                       const BoardLayout& layout,
                                                       const DecorationLookup& decorations,
                                                       const std::string& templateName = "");
