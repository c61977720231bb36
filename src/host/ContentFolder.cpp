#include "host/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The running program's file: the system's word for it where it has one (a program started
// through PATH has only its name in argv[0]), else argv[0] as given.
std::filesystem::path executablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !self.empty()) return self;
    return std::filesystem::weakly_canonical(argv0 ? argv0 : "", error);
}

}  // namespace

std::filesystem::path findContentFolder(const std::optional<std::filesystem::path>& given,
                                        const char* argv0) {
    if (given) return *given;
    if (const char* fromEnvironment = std::getenv("SKYSTACK_CONTENT");
        fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    const std::filesystem::path exe = executablePath(argv0);
    // An installed program: PREFIX/bin/skystack beside PREFIX/share/skystack/content.
    if (const auto installed = exe.parent_path().parent_path() / "share" / "skystack" / "content";
        !exe.empty() && isFolder(installed))
        return installed;
#ifdef SKYSTACK_CONTENT_DIR
    if (isFolder(SKYSTACK_CONTENT_DIR)) return SKYSTACK_CONTENT_DIR;
#endif
    for (std::filesystem::path folder = exe.parent_path(); !folder.empty();
         folder = folder.parent_path()) {
        if (isFolder(folder / "content")) return folder / "content";
        if (folder == folder.parent_path()) break;
    }
    return "content";
}
