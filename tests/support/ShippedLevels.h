#pragma once

#include <filesystem>
#include <vector>

namespace testing_support {

// The level files in the order the level manager plays them, from the boot scene.
std::vector<std::filesystem::path> shippedLevels();

}  // namespace testing_support
