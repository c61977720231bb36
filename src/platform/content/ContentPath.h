#pragma once

// Turning content names into files without ever leaving the content folder.

#include <filesystem>
#include <string_view>

namespace platform {

// Throws ContentNameError unless `name` is a relative name made of '/'-separated segments,
// none empty, "." or "..", without backslashes or NUL characters.
void checkContentName(std::string_view name, std::string_view kind);

// The file <root>/<folder>/<name>.json, after checkContentName, once it is certain that the
// resolved path (links followed) stays inside `root`. `root` must be canonical.
std::filesystem::path contentFile(const std::filesystem::path& root, std::string_view folder,
                                  std::string_view name, std::string_view kind);

}  // namespace platform
