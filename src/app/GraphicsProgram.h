#pragma once

// The hand-over of a graphical command to its graphics program (`skystack-play`,
// `skystack-render`): a build keeps them beside the `skystack` tool, an install in
// PREFIX/libexec (beside PREFIX/bin). It is started with the command line as it was given, in
// place of this process (execv, no shell), so that its exit status, its signals and its
// process id are the tool's own.

#include <ostream>
#include <string>
#include <vector>

#include "app/GraphicalCommands.h"

// Runs `command` with `args` (the words after its name) in its graphics program; `argv0`
// stays the program's name. Returns only when the program cannot be started: then it says
// "skystack: cannot start <what>: <path>: <reason>" on `err` and returns 1.
int runInGraphicsProgram(const GraphicalCommand& command, const std::vector<std::string>& args,
                         const char* argv0, std::ostream& err);
