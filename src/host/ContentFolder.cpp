#include "host/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path findContentFolder(const std::optional<std::filesystem::path>& given,
                                        const char* argv0) {
    if (given) return *given;
    if (const char* fromEnvironment = std::getenv("SKYSTACK_CONTENT");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
#ifdef SKYSTACK_CONTENT_DIR
    if (isFolder(SKYSTACK_CONTENT_DIR)) return SKYSTACK_CONTENT_DIR;
#endif
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::weakly_canonical(argv0 ? argv0 : "", error);
    for (std::filesystem::path folder = exe.parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        if (isFolder(folder / "content")) return folder / "content";
        if (folder == folder.parent_path()) break;
    }
    return "content";
}
