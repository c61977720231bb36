#pragma once

// Writes a level description back as a level file that readLevelFile reads as the same
// level: the keys in the order designers write them, a colour as "#RRGGBB" when it is one
// (else four numbers), and the grid with its columns lined up.

#include <string>

#include "format/LevelFile.h"

std::string levelFileText(const LevelDescription& level);

// One cell as the grid writes it: ".", "#", "r1", "r4+r1".
std::string cellToken(const CellSpec& cell);
