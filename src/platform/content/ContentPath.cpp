/*
 * Checks a content name as text first, then resolves the file it leads to and compares that with
 * the root. Both steps are needed, since a link inside the folder can lead elsewhere although the
 * name itself looks harmless.
 */
#include "platform/content/ContentPath.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/content/ContentJson.h"
#include "platform/content/ContentLoader.h"

namespace platform {
namespace {

// Compares whole path segments, not characters, so /data/content2 does not count as inside
// /data/content.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

}  // namespace

void checkContentName(std::string_view name, std::string_view kind) {
    const std::string refused =
        "the " + std::string(kind) + " name " + inQuotes(name) + " cannot be used: ";
    if (name.empty()) throw ContentNameError("a " + std::string(kind) + " name cannot be empty");
    if (name.find('\\') != std::string_view::npos)
        throw ContentNameError(refused + "names use '/' between folders, never backslashes");
    if (name.find('\0') != std::string_view::npos)
        throw ContentNameError(refused + "it holds a NUL character");
    if (name.front() == '/') throw ContentNameError(refused + "it is an absolute path");
    std::size_t start = 0;
    // The bound is <= so that a trailing '/' is caught: for "a/" the second round starts at 2,
    // equal to the size, and finds an empty segment. For "a/b" start goes 0, 2, 4 and the loop
    // ends.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty()) throw ContentNameError(refused + "it has an empty folder name");
        if (segment == "." || segment == "..")
            throw ContentNameError(refused + "it has a \"" + std::string(segment) + "\" segment");
        start = end + 1;
    }
}

std::filesystem::path contentFile(const std::filesystem::path& root, std::string_view folder,
                                  std::string_view name, std::string_view kind) {
    checkContentName(name, kind);
    const std::filesystem::path file = root / std::filesystem::path(std::string(folder)) /
                                       std::filesystem::path(std::string(name) + ".json");
    std::error_code error;
    // The weak form accepts a file that does not exist, which leaves it to the caller to report a
    // missing file in its own words.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
    if (error || !isInside(resolved, root)) {
        throw ContentNameError("the " + std::string(kind) + " name " + inQuotes(name) +
                               " cannot be used: it leads out of the content folder " +
                               root.string());
    }
    return resolved;
}

}  // namespace platform
