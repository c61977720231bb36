#pragma once

// Whether the player has muted the sound, kept across launches: on the desktop in
// settings.json beside the progress file (so a test or a player with --store FILE gets a
// settings file of its own), in the browser in localStorage. The file is written through
// platform::FileStore: atomically, and a damaged file reads as "not muted" with a warning in
// the log.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Store.h"

class MuteSetting {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kKey = "muted";

    // The settings file that belongs with this progress file.
    static std::filesystem::path besideProgress(const std::filesystem::path& progressFile);

    explicit MuteSetting(const std::filesystem::path& settingsFile);
    // The setting under `key` of any store (the browser's localStorage, which other pages
    // of the same site share, under a key of the game's own).
    MuteSetting(std::unique_ptr<platform::IntStore> store, std::string key);

    bool muted() const;
    void setMuted(bool muted);
    // Flips the setting, stores it and returns the new value.
    bool toggle();

private:
    std::unique_ptr<platform::IntStore> store_;
    std::string key_ = kKey;
};
