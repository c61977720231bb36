#pragma once

// The commands that draw, `play` and `render`, run in a program of their own (the graphics
// program, GraphicsProgram.h): they need the window, audio and display libraries, which the
// rules commands should not pay for at every start. Both programs list them from here.

#include <array>
#include <string_view>

struct GraphicalCommand {
    std::string_view name;
    std::string_view summary;  // one line for the list of commands
    std::string_view starts;   // what cannot start when the graphics program is missing
};

inline constexpr GraphicalCommand kPlay{
    "play", "play the game in a window, or in this terminal without a display", "the window"};
inline constexpr GraphicalCommand kRender{
    "render", "draw the game at a moment of a level into a PNG file, without a display",
    "the renderer"};
