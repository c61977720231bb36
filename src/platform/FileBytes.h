#pragma once

// A whole file read into memory with the C library, for the content, level, font and store
// files. The engine reads no file through iostreams: they bring the locale machinery into
// every program, which the browser build pays for in download size.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The file's bytes; none when it cannot be opened or read to its end.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

}  // namespace platform
