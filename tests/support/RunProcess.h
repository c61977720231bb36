#pragma once

// Runs the skystack binary the way a user would, from a shell, and collects what it wrote.

#include <string>

#include "support/TempFolder.h"

namespace testing_support {

struct ProcessResult {
    int status = -1;
    std::string out;
    std::string err;
};

// `arguments` is appended to the binary's path as shell words; quote them yourself.
ProcessResult runSkystack(const std::string& arguments);

}  // namespace testing_support
