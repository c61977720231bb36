#pragma once

// The persistent integer store: named 32-bit integers that survive a restart.
//
// FileStore keeps them in one small JSON file and rewrites it atomically on every write
// (a temporary file beside it, flushed and synced, then renamed over it), so a crash
// leaves either the old or the new file, never a torn one. A file that cannot be read
// or parsed logs a warning and reads as missing keys; the next write replaces it.
// MemoryStore keeps them in memory, for tests and for runs that must not touch the disk.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class IntStore {
public:
    virtual ~IntStore() = default;
    virtual std::optional<std::int32_t> find(std::string_view key) const = 0;
    virtual void set(std::string_view key, std::int32_t value) = 0;
    virtual void remove(std::string_view key) = 0;

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const {
        return find(key).value_or(fallback);
    }
    bool hasKey(std::string_view key) const { return find(key).has_value(); }
};

class MemoryStore final : public IntStore {
public:
    std::optional<std::int32_t> find(std::string_view key) const override;
    void set(std::string_view key, std::int32_t value) override;
    void remove(std::string_view key) override;

private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

class FileStore final : public IntStore {
public:
    // Reads the file if it exists; a missing file is an empty store.
    explicit FileStore(std::filesystem::path path);

    std::optional<std::int32_t> find(std::string_view key) const override;
    void set(std::string_view key, std::int32_t value) override;
    void remove(std::string_view key) override;

    const std::filesystem::path& path() const { return path_; }

private:
    void load();
    void save() const;

    std::filesystem::path path_;
    std::map<std::string, std::int32_t, std::less<>> values_;
};

// The store the game reads and writes. An in-memory store until a host installs another.
IntStore& currentStore();
void setCurrentStore(std::shared_ptr<IntStore> store);
// The installed store itself, so that a caller can put it back after swapping in another.
std::shared_ptr<IntStore> sharedCurrentStore();

// The user's data folder for this game: $XDG_DATA_HOME/skystack (when absolute), else
// ~/.local/share/skystack, else skystack-data in the current folder.
std::filesystem::path userDataDirectory();
// Where the progress file lives: $SKYSTACK_STORE when set, else progress.json in the
// user's data folder.
std::filesystem::path defaultStorePath();

}  // namespace platform
