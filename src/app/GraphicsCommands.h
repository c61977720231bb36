#pragma once

// The commands of the graphics programs, `play` and `render`, in one table, as the tests
// reach them; each program runs its own (PlayMain.cpp, RenderMain.cpp).

#include "app/Commands.h"

CommandTable graphicsCommands();
