#include "support/RunProcess.h"

#include <chrono>

namespace testing_support {

ProcessResult runSkystack(const std::string& arguments) {
    // exec: the shell becomes skystack, so that a run that outlives the time is ended itself.
    const std::string line = std::string("exec '") + SKYSTACK_BINARY + "' " + arguments;
    return runProcess({"/bin/sh", "-c", line}, std::chrono::minutes(4));
}

}  // namespace testing_support
