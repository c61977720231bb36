#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/GraphicalCommands.h"

// `skystack render LEVEL_FILE --out PICTURE.png [--swipes SWIPES] [--at SECONDS] [--size WxH]
// [--view start|game] [--seed N] [--content DIR]`: boots the game on the level file as `sim`
// does, plays the swipes and draws the frame of that moment into a PNG file, through an
// offscreen OpenGL ES context (no display needed).
// Returns the process exit status: 0; 2 for a bad argument, level file or output path; 1
// when no offscreen context can be made or the game fails.
int runRenderCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                     std::ostream& err);

// Its entry in a table of commands: the render program's only one.
inline constexpr CommandEntry kRenderCommand{kRender.name, kRender.summary, runRenderCommand};
