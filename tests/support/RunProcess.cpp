#include "support/RunProcess.h"

#include <chrono>
#include <sstream>

namespace testing_support {

ProcessResult runSkystack(const std::string& arguments) {
    // exec: the shell becomes skystack, so that a run that outlives the time is ended itself.
    const std::string line = std::string("exec '") + SKYSTACK_BINARY + "' " + arguments;
    return runProcess({"/bin/sh", "-c", line}, std::chrono::minutes(4));
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace testing_support
