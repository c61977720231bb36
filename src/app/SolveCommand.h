#pragma once

#include <ostream>
#include <string>
#include <vector>

// `skystack solve LEVEL_FILE [--depth N]`: searches the shortest swipe sequences that end a
// level, playing every candidate on the game's own board rules, and prints them as JSON.
// Returns the exit status: 0 when solved, 1 when no sequence within the depth ends the
// level, 2 for a bad argument or level file.
int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
