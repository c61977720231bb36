#pragma once

#include <ostream>
#include <string>
#include <vector>

// `skystack diffcheck [--seed S] [--boards N] [--content DIR]`: plays N random boards (seeds
// S to S + N - 1) through the rules model and through the real game as `skystack sim`
// plays them, and compares the board, the score, the notices and the ending after every
// swipe. On the first difference it prints the board as a level file and the swipes, and
// exits 1; else it prints what it played and exits 0 (2 for a bad argument).
int runDiffCheckCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                        std::ostream& err);
