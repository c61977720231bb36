#pragma once

// One frame of the terminal game laid out on a screen of the terminal's size: the title
// line, the board at the largest scale that fits, the notices rising above the cells where
// they landed, the status and view lines, the log's problems and the keys. A screen too
// small for the board at its smallest scale says so and asks for the size it needs.

#include <optional>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "terminal/TerminalBoardView.h"
#include "terminal/TerminalCanvas.h"

// A notice that rose at a landing: its world position and how long ago it appeared.
struct RisingNotice {
    platform::Vec3 position;
    std::string message;
    double age = 0.0;
};

// A notice rises one row for each of these seconds, and goes after the last.
inline constexpr double kNoticeRowSeconds = 0.5;
inline constexpr int kNoticeRows = 3;

struct ScreenContent {
    std::string title;  // "Level 3 · Two towers"
    std::string score;  // "Score 200"
    const Grid* board = nullptr;
    std::vector<RisingNotice> notices;
    StyledLine status;  // the hint, or the notices as words
    StyledLine view;    // what the shown view asks for
    std::vector<std::string> problems;
};

// Where the board goes on a screen of that size: the largest scale that fits with the lines
// around it, and its top left corner; none when the screen is too small for it.
struct BoardPlacement {
    const BoardScale* scale = nullptr;
    int top = 0;
    int left = 0;
};
std::optional<BoardPlacement> placeBoard(const Grid& grid, ScreenSize screen, std::size_t problems);

TerminalCanvas layOutScreen(const ScreenContent& content, ScreenSize screen);

// The smallest screen that shows this board: its smallest scale with the lines around it.
ScreenSize smallestScreenFor(const Grid& grid, std::size_t problems);
