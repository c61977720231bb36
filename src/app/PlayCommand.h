#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/GraphicalCommands.h"

// `skystack play [--window | --terminal] [--store PATH] [--content DIR] [window options]`:
// the game in a desktop window when a display is there (desktop/WindowPlay.h), else in a
// colour terminal, played with the arrow keys; the progress is kept in the user's data
// folder.
int runPlayCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                   std::ostream& err);

// Its entry in a table of commands: the play program's only one.
inline constexpr CommandEntry kPlayCommand{kPlay.name, kPlay.summary, runPlayCommand};
