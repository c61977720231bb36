/*
 * Settles where the progress and analytics files live, from a path the host was given, environment
 * variables and fallbacks. playerFiles drives the rest: it takes or finds a named path, checks
 * that path's folder or makes the default one, then derives the analytics path. A variable that is
 * set but empty counts as unset.
 */
#include "host/UserDataFolder.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace host {

fs::path userDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "skystack";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "skystack";
    return fs::current_path() / "skystack-data";
}

fs::path defaultStorePath() {
    return userDataDirectory() / "progress.json";
}

std::optional<fs::path> storePathFromEnvironment() {
    if (const char* given = std::getenv("SKYSTACK_STORE"); given && *given) return fs::path(given);
    return std::nullopt;
}

fs::path analyticsPathBeside(const fs::path& store) {
    if (const char* given = std::getenv("SKYSTACK_ANALYTICS"); given && *given) return given;
    return store.parent_path() / "analytics.jsonl";
}

std::optional<std::string> storeFolderProblem(const fs::path& store) {
    if (store.empty()) return "the progress file needs a name";
    // A bare name such as "save.json" has no parent path, so the current folder is checked in its
    // place.
    const fs::path folder = store.has_parent_path() ? store.parent_path() : fs::path(".");
    std::error_code ec;
    // With the error_code overload a failed query answers false instead of throwing, so a folder
    // that cannot be examined is also reported as not existing.
    if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    return std::nullopt;
}

void makeDefaultStoreFolder(const fs::path& store) {
    std::error_code ignored;
    if (store.has_parent_path()) fs::create_directories(store.parent_path(), ignored);
}

PlayerFiles playerFiles(std::optional<fs::path> named) {
    if (!named) named = storePathFromEnvironment();
    PlayerFiles files;
    if (named) {
        if (const auto problem = storeFolderProblem(*named)) {
            files.problem = "--store " + named->string() + ": " + *problem;
            // Both paths are still empty on this return.
            return files;
        }
        files.store = *named;
    } else {
        files.store = defaultStorePath();
        makeDefaultStoreFolder(files.store);
    }
    // Needs the settled store path: "/a/progress.json" gives "/a/analytics.jsonl".
    files.analytics = analyticsPathBeside(files.store);
    return files;
}

}  // namespace host
