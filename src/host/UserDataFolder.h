#pragma once

// Where the game keeps the player's files on this machine, chosen by the hosts: the engine
// layer only opens the paths it is given.

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// The user's data folder for the game: $XDG_DATA_HOME/skystack (when absolute), else
// ~/.local/share/skystack, else skystack-data in the current folder.
std::filesystem::path userDataDirectory();

// The progress file when the player names none: progress.json in the user's data folder.
std::filesystem::path defaultStorePath();
// The progress file named by $SKYSTACK_STORE, if it is set; it is taken as --store is.
std::optional<std::filesystem::path> storePathFromEnvironment();

// The analytics lines go beside the progress file in use, unless $SKYSTACK_ANALYTICS
// names another file.
std::filesystem::path analyticsPathBeside(const std::filesystem::path& store);

// What is wrong with a progress file the player named: its folder must exist (only the
// default folder is made). Nothing when it can be used.
std::optional<std::string> storeFolderProblem(const std::filesystem::path& store);

// Makes the folder of the default progress file; the store says so if that fails.
void makeDefaultStoreFolder(const std::filesystem::path& store);

// The files of a game a person plays: the progress file `named` (by --store, else
// $SKYSTACK_STORE), whose folder must exist, or else the default one, whose folder is made;
// and the analytics file beside it. `problem` says why a named file cannot be used (its
// folder is missing); the paths are then not to be used.
struct PlayerFiles {
    std::filesystem::path store;
    std::filesystem::path analytics;
    std::optional<std::string> problem;
};
PlayerFiles playerFiles(std::optional<std::filesystem::path> named);

}  // namespace host
