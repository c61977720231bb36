#pragma once

#include <ostream>
#include <string>
#include <vector>

// `skystack daily [--date YYYY-MM-DD] [--out FILE]`: writes the daily board of that UTC date
// (today's by default; share/DailyBoard.h) as a level file, with its par and solution, to
// FILE or to standard output, and says on standard error which day it is, its par and how
// many candidates it took. Exit status: 0 when written, 2 for a bad date or a file that
// cannot be written.
int runDailyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
