#pragma once

// The commands that draw, `play` and `render`, run in programs of their own (the graphics
// programs, GraphicsProgram.h): they need the window, audio and display libraries, which the
// rules commands should not pay for at every start, and a picture needs only the display's.
// The tool and the graphics programs list them from here.

#include <array>
#include <string_view>

struct GraphicalCommand {
    std::string_view name;
    std::string_view summary;  // one line for the list of commands
    std::string_view starts;   // what cannot start when its program is missing
    std::string_view program;  // the graphics program that runs it
};

inline constexpr GraphicalCommand kPlay{
    "play", "play the game in a window, or in this terminal without a display", "the window",
    "skystack-play"};
inline constexpr GraphicalCommand kRender{
    "render", "draw the game at a moment of a level into a PNG file, without a display",
    "the renderer", "skystack-render"};
