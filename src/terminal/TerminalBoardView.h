#pragma once

// Draws a board for a colour terminal at one of three scales, the largest that fits: a
// building shows its tower's level and, on each floor, its colour's mark (circle, triangle,
// square, diamond, plus, bars, ring, as the window draws them) in that floor's own colour,
// so that no colour has to be told by its hue alone. Buildings are drawn at the cell nearest
// to where they are on their way, so a move slides across the screen.

#include <optional>
#include <string>

#include "board/Grid.h"
#include "terminal/TerminalCanvas.h"

struct BoardScale {
    const char* name;
    int cellColumns;
    int cellRows;
    int gapColumns;
    int gapRows;
};

// Large (7x2 cells with a blank row between rows), medium (5x2), small (3x1).
const BoardScale& largeScale();
const BoardScale& smallScale();

// The board's size on the screen at that scale.
struct ScreenSize {
    int columns = 0;
    int rows = 0;
};
ScreenSize boardSizeAt(const BoardScale& scale, int cellsPerRow, int rowCount);
ScreenSize boardSizeAt(const BoardScale& scale, const Grid& grid);

// The largest scale at which the board takes at most `room`; none when even the smallest
// does not fit.
const BoardScale* largestScaleWithin(const Grid& grid, ScreenSize room);

// Draws the board with its top left corner at (top, left).
void drawBoard(TerminalCanvas& canvas, const Grid& grid, const BoardScale& scale, int top,
               int left);

// Where on the screen the cell nearest to a world position is drawn (its top left corner),
// with the board drawn at (top, left); none when no cell is within half a cell of it.
std::optional<std::pair<int, int>> cellOnScreen(const Grid& grid, const BoardScale& scale, int top,
                                                int left, platform::Vec3 position);

// The symbol of a colour mark (1 to 7) in the terminal; a middle dot for no mark.
std::string markSymbol(int mark);
