#pragma once

#include <ostream>
#include <string>
#include <vector>

// `skystack demo [--store PATH] [--content DIR]`: runs the level framework's demonstration
// levels without a window, on the virtual clock, and prints what happens as readable lines.
//
// It boots the scene "DemoBoot" (a game manager with its level manager, whose list plays
// the template-built MyLevel three times and then the two scene-based levels, and a level
// listener), finishes the level by ForceFinish, ForceWin, ForceLose, Skip and Retry in
// turn, starting it again between them as needed, then skips on to the scene-based levels,
// whose loads report their progress. With a fresh store the five finishes all fall on
// MyLevel; a store that continues earlier progress plays whatever the list gives for it.
//
// Lines: "> GameManager.Skip()" for each call, "log: ..." for the engine's log (the
// listener's "Ready", "InGame" and results), two-space indented notes on what the level
// manager built and loaded, and the stored progress at the end.
// Returns the process exit status: 0; 1 when the run met an error; 2 for a bad argument
// or content that cannot be read.
int runDemoCommand(const std::vector<std::string>& args, const char* argv0, std::ostream& out,
                   std::ostream& err);
