#pragma once

// Draws a board for a colour terminal: each cell two lines high, a building shown in its
// colour with its tower's level and a mark per floor. Buildings are drawn at the cell
// nearest to where they are on their way, so a move slides across the screen.

#include <string>

#include "board/Grid.h"

std::string renderBoardForTerminal(const Grid& grid, const std::string& indent);
