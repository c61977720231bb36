#pragma once

// The game's own colours, the ones the shipped levels use. They differ from each other in
// lightness as well as in hue (at least 8 units of CIELAB lightness apart); those that share
// a shipped level stay at least 15 CIEDE2000 apart to normal eyes and under simulated
// protanopia, deuteranopia and tritanopia (ColourVision.h); and each one carries a mark of
// its own that the hosts draw on its floors and roofs (a pattern in the window, a symbol in
// the terminal), so that no player has to tell two colours apart by hue alone.
//
// A level may use any colours; a colour that is not one of these still gets a mark, the
// first one that none of the level's other colours takes (see marksOf).

#include <map>
#include <span>
#include <string_view>

#include "platform/Math.h"

struct PaletteColour {
    char letter;  // the letter the shipped levels give it
    std::string_view name;
    platform::Color color;
    int mark;  // 1 ... kMarkCount
};

// Mark 0 is "no mark"; marks 1 to kMarkCount are distinct patterns.
inline constexpr int kMarkCount = 7;

// Lightest first.
std::span<const PaletteColour> shippedPalette();

// The shipped colour that `color` is (by the merge rule's colour equality), or nullptr.
const PaletteColour* findShippedColour(platform::Color color);

// A mark for each letter of a level's palette: a shipped colour keeps its own mark; every
// other colour takes, in letter order, the lowest mark that no other colour of the level has
// taken. When a level has more colours than marks, the surplus colours get 0 (no mark).
std::map<char, int> marksOf(const std::map<char, platform::Color>& palette);
