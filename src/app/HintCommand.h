#pragma once

#include <ostream>
#include <string>
#include <vector>

// `skystack hint LEVEL_FILE [--swipes SWIPES] [--json] [--max-positions N] [--time-limit S]`:
// the next swipe of a shortest ending from the position the swipes reach (the start when
// none are given). Exit status: 0 with a hint, 1 when the level has ended there, can never
// end from there or the search stopped at its limits, 2 for a bad argument or level file.
int runHintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
