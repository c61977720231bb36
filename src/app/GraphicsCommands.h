#pragma once

// The commands of the graphics program: `play` and `render`, which the `skystack` tool
// hands over to it with their command line unchanged.

#include "app/Commands.h"

CommandTable graphicsCommands();
