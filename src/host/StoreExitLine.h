#pragma once

// What a host says of the progress as the game ends, and only what is true: where it is
// kept, or that nothing was saved and why, or that the last of it was not.

#include <optional>
#include <string>

#include "platform/Store.h"

namespace host {

// None without a file store (the progress was never meant to be kept).
std::optional<std::string> storeExitLine(const platform::FileStore* store);

}  // namespace host
