#pragma once

// A whole file read into memory with the C library, for the content, level, font and store
// files. The engine reads no file through iostreams: they bring the locale machinery into
// every program, which the browser build pays for in download size.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The file's bytes; none when it cannot be opened or read to its end, and then `error`
// (when given) receives the errno value that says why (0 when the library gave none).
std::optional<std::string> readFileBytes(const std::filesystem::path& path, int* error = nullptr);

}  // namespace platform
