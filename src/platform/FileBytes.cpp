/*
 * Reads a file in binary chunks into a string, closing it on every path.
 */
#include "platform/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace platform {

std::optional<std::string> readFileBytes(const std::filesystem::path& path, int* error) {
    // Cleared so that an errno left by an earlier call is not reported as this failure's reason.
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    const auto failed = [error] {
        if (error) *error = errno;
        return std::nullopt;
    };
    if (!file) return failed();
    std::string bytes;
    char buffer[16384];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, got);
    // fread returns 0 at the end and on an error alike; only ferror tells them apart.
    if (std::ferror(file.get())) return failed();
    return bytes;
}

}  // namespace platform
