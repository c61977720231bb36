#pragma once

// `skystack soak [--seed S] [--swipes N]`: plays random legal boards with random swipes
// through the real game (boot scene, level manager, views, the board, its motion) on the
// virtual clock, and checks after every move, once the board has come to rest:
//   - no colour has fewer floors than before, and the count grows only by the copies
//     of the double stacks in that move;
//   - the score never falls;
//   - no two buildings share a cell, and none stands on an obstacle or off the board;
//   - every floor of a tower stands over its bottom building's cell;
//   - the board takes moves exactly while two free buildings share a colour;
//   - the command queue drains, and a board that ended finishes its level;
//   - nothing throws and nothing is logged as an error.
// It prints a JSON summary on stdout and progress on stderr. On the first fault it stops
// and names the board (as a level file), the swipes played on it and what went wrong.
// Returns 0 when nothing was reported, 1 for a fault, 2 for a bad argument.

#include <ostream>
#include <string>
#include <vector>

int runSoakCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                   std::ostream& err);
