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
//   - Many writers share one file and lose nothing of each other's: a save takes a lock
//     (on the folder), reads the file again, joins this process's changed keys to what
//     the others wrote by each key's merge rule (StoreMerge.h), and writes the result. A
//     value that came out other than this process set it is reported through onMovedOn(),
//     and reads follow the file as of the last save.
//   - A store that is a symbolic link is saved through it: the file it points to gets the
//     new contents, written beside that file.
//   - A store it cannot write (a read-only file or folder, a folder in the file's place, a
//     missing folder) keeps its values for this run only, says why once in the log, and
//     never touches the file again. A write that fails (a full disk) is said once and tried
//     again at the next save. saving() tells the host whether the last save held. A file
//     without any write permission counts as read-only even for a user who could write it.
//   - It never creates folders: the host makes its default folder and refuses others.
// MemoryStore keeps the values in memory, for tests and for runs that must not touch the disk.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StoreMerge.h"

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
    // one, and they are written back as they were unless set or removed. `rules` says how
    // a change joins another writer's change of the same key.
    explicit FileStore(std::filesystem::path path, std::vector<std::string> knownKeys = {},
                       MergeRules rules = {});

    std::optional<std::int32_t> find(std::string_view key) const override;
    void set(std::string_view key, std::int32_t value) override;
    void remove(std::string_view key) override;

    const std::filesystem::path& path() const { return path_; }
    // False while the store does not save: it stopped for the run, or its last write failed;
    // notSavingReason() then says why.
    bool saving() const { return !notSaving_ && !failing_; }
    std::optional<std::string> notSavingReason() const;
    // Whether a save of this run reached the file.
    bool savedThisRun() const { return savedThisRun_; }

    using MovedOn = platform::MovedOn;
    void onMovedOn(std::function<void(const MovedOn&)> listener) {
        onMovedOn_ = std::move(listener);
    }

private:
    // The file the store lives in: `path`, or the file it links to.
    std::filesystem::path file() const;
    void load();
    std::optional<nlohmann::json> readDocument();
    bool read(std::string& text);
    void moveAside(const char* kind, const std::string& problem);
    void checkWritable();
    void removeStaleTemporaries() const;
    void save();
    // Why `document` could not be written to `file`, or nothing.
    static std::optional<std::string> write(const std::filesystem::path& file,
                                            const nlohmann::json& document);
    void stopSaving(std::string reason);

    std::filesystem::path path_;
    std::vector<std::string> knownKeys_;
    MergeRules rules_;
    nlohmann::json document_ = nlohmann::json::object();
    nlohmann::json base_ = nlohmann::json::object();  // the file as this process last saw it
    std::set<std::string, std::less<>> changed_;      // keys changed since the last save
    std::optional<std::string> notSaving_;
    std::optional<std::string> failing_;
    bool savedThisRun_ = false;
    std::function<void(const MovedOn&)> onMovedOn_;
};

// The store the game reads and writes. An in-memory store until a host installs another.
IntStore& currentStore();
void setCurrentStore(std::shared_ptr<IntStore> store);
// The installed store itself, so that a caller can put it back after swapping in another.
std::shared_ptr<IntStore> sharedCurrentStore();

}  // namespace platform
