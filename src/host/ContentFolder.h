#pragma once

#include <filesystem>
#include <optional>

// The content folder the tools read: the one given, else $SKYSTACK_CONTENT, else the
// folder the build was made from, else "content" beside or above the executable.
std::filesystem::path findContentFolder(const std::optional<std::filesystem::path>& given,
                                        const char* argv0);
