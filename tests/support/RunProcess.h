#pragma once

// Runs the skystack binary the way a user would, from a shell (/bin/sh), and collects what
// it wrote.

#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace testing_support {

// `arguments` follow the binary's path as shell words (quote them yourself); redirections
// work, other commands do not. Throws std::runtime_error when the run outlives four
// minutes, well within the test's own time limit.
ProcessResult runSkystack(const std::string& arguments);

// The lines of what a run wrote, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace testing_support
