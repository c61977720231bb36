#pragma once

// Every command of the `skystack` tool, as its users know them. The rules commands run in
// this program; `play` and `render` are handed over to the graphics programs
// (GraphicsProgram.h), so that this one loads no window, audio or display library.

#include "app/Commands.h"

CommandTable toolCommands();
