#pragma once

#include <ostream>
#include <string>
#include <vector>

// `skystack generate --size WxH --colours N --par K [--obstacles M] [--buildings B]
// [--seed S] [--count C] [--tries T] --out DIR`: tries the candidate boards of seeds S,
// S + 1, ... and writes the first C that the model proves to have par K and no dead end as
// level files, with their solution and par, named after size, colours, obstacles, par and
// seed, so that `--seed <that seed> --count 1` with the same settings makes the board again.
// Exit status: 0 when C boards were written, 1 when the tries ran out first, 2 for a bad
// argument or a folder that cannot be written.
int runGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
