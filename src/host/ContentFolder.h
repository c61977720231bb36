#pragma once

// The content folder the tools read: the one given, else $SKYSTACK_CONTENT, else an
// installed program's (PREFIX/share/skystack/content beside PREFIX/bin/skystack), else the
// folder the build was made from (when it is still there), else "content" beside the
// executable or in a folder above it, else "content" in the current folder.

#include <filesystem>
#include <optional>

// `argv0` is the executable's path as the program was started (may be null).
std::filesystem::path findContentFolder(const std::optional<std::filesystem::path>& given,
                                        const char* argv0);
