#pragma once

#include <ostream>
#include <string>
#include <vector>

// `skystack sim LEVEL_FILE [--swipes SWIPES] [--seed N] [--trace]`: plays a level without
// a window on the virtual clock and prints what happened as one JSON object.
// Returns the process exit status: 0, or 2 for a bad argument or level file.
int runSimCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                  std::ostream& err);
