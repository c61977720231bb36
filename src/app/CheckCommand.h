#pragma once

#include <ostream>
#include <string>
#include <vector>

// `skystack check LEVEL_FILE... [--json] [--max-positions N] [--time-limit S]`: for each
// level file, whether it reads, whether the level can end, its par (the fewest swipes that
// end it), how many positions a player can reach, and its dead ends (positions from which
// it can never end) with the shortest way into one; and whether the file's own "par",
// "solution" and "deadEnds" say so too.
// Exit status: 2 when a file is bad, else 1 when a level cannot end, has dead ends it does
// not say are intended, disagrees with its own par or solution, or was not searched to the
// end; else 0.
int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
