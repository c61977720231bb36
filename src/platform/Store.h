#pragma once

// The persistent integer store: named 32-bit integers that survive a restart.
//
// FileStore keeps them in one small JSON object in a file, and promises:
//   - Nothing the file holds is lost. A file that cannot be read, is not a JSON object, or
//     holds a value that is not a 32-bit integer under one of the store's known keys is
//     moved aside, to "<file>.unreadable-<time>" or "<file>.corrupt-<time>", and the store
//     starts empty; the warning names both paths. Keys it does not know are kept on every
//     rewrite as they stand, whatever their value.
//   - Every write is atomic: a temporary file of this process's own ("<file>.tmp-<pid>",
//     so two processes never share one), written, flushed to the disk, renamed over the
//     file, and the folder flushed too. A crash leaves the old file or the new one, never a
//     torn one. Temporaries of writers that no longer run are removed when a store opens.
//   - A store it cannot write (a read-only file or folder, a folder in the file's place, a
//     missing folder, a write that fails) keeps its values for this run only, says why
//     once in the log, and never touches the file again; saving() tells the host. A file
//     without any write permission counts as read-only even for a user who could write it.
//   - It never creates folders: the host makes its default folder and refuses others.
// MemoryStore keeps the values in memory, for tests and for runs that must not touch the disk.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // Opens the store in the file at `path` (a missing file is an empty store). The values
    // of `knownKeys` must be 32-bit integers; find() answers other keys only when they hold
    // one, and they are written back as they were unless set or removed.
    explicit FileStore(std::filesystem::path path, std::vector<std::string> knownKeys = {});

    std::optional<std::int32_t> find(std::string_view key) const override;
    void set(std::string_view key, std::int32_t value) override;
    void remove(std::string_view key) override;

    const std::filesystem::path& path() const { return path_; }
    // False once the store has stopped writing; notSavingReason() then says why.
    bool saving() const { return !notSaving_; }
    const std::optional<std::string>& notSavingReason() const { return notSaving_; }

private:
    void load();
    bool read(std::string& text);
    void moveAside(const char* kind, const std::string& problem);
    void checkWritable();
    void removeStaleTemporaries() const;
    void save();
    void stopSaving(std::string reason, bool asError);

    std::filesystem::path path_;
    std::vector<std::string> knownKeys_;
    nlohmann::json document_ = nlohmann::json::object();
    std::optional<std::string> notSaving_;
};

// The store the game reads and writes. An in-memory store until a host installs another.
IntStore& currentStore();
void setCurrentStore(std::shared_ptr<IntStore> store);
// The installed store itself, so that a caller can put it back after swapping in another.
std::shared_ptr<IntStore> sharedCurrentStore();

}  // namespace platform
