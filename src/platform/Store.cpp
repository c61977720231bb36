#include "platform/Store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/JsonText.h"
#include "platform/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The parser keeps non-negative integers as unsigned: reading a large one as int64 would
// wrap it into range (18446744073709551615 would read as -1).
std::optional<std::int32_t> asInt32(const Json& value) {
    constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(highest)) return static_cast<std::int32_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= lowest && v <= highest) return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

std::string reasonOf(int error) {
    return std::strerror(error);
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A file descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false (with errno) when the close reports a failed write.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// An advisory lock on a folder, held for as long as it lives, so that the writers of a store
// take turns at reading it and replacing it. The folder carries the lock because the file is
// replaced on every write (a lock on it would go with the old file), and a lock file of its
// own would be left lying beside the store. Without a lock (a file system that has none) the
// writes are still whole; only a change made in between may be lost.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder)
        : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (folder_.get() < 0) return;
        while (::flock(folder_.get(), LOCK_EX) != 0 && errno == EINTR) {
        }
    }

private:
    Descriptor folder_;  // closing it releases the lock
};

std::optional<std::int32_t> intAt(const Json& object, const std::string& key) {
    const auto found = object.find(key);
    return found == object.end() ? std::nullopt : asInt32(*found);
}

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Why `path` cannot be written to (a file) or into (a folder), or nothing. A path with no
// write permission for anyone was made read-only on purpose: even a user who could write
// it anyway (the superuser) leaves it alone.
std::optional<std::string> unwritable(const fs::path& path, bool folder) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return reasonOf(errno);
    const std::string what = folder ? "the folder " + path.string() : "the file";
    if ((info.st_mode & 0222) == 0) return what + " is read-only";
    if (::access(path.c_str(), folder ? W_OK | X_OK : W_OK) != 0)
        return what + " cannot be written: " + reasonOf(errno);
    return std::nullopt;
}

// "20241223T221530Z", for the names of files moved aside.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

std::optional<std::int32_t> MemoryStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void MemoryStore::set(std::string_view key, std::int32_t value) {
    values_[std::string(key)] = value;
}

void MemoryStore::remove(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

FileStore::FileStore(std::filesystem::path path, std::vector<std::string> knownKeys,
                     MergeRules rules)
    : path_(std::move(path)), knownKeys_(std::move(knownKeys)), rules_(std::move(rules)) {
    load();
}

std::optional<std::int32_t> FileStore::find(std::string_view key) const {
    const auto found = document_.find(key);
    if (found == document_.end()) return std::nullopt;
    return asInt32(*found);
}

void FileStore::set(std::string_view key, std::int32_t value) {
    document_[std::string(key)] = value;
    changed_.emplace(key);
    save();
}

void FileStore::remove(std::string_view key) {
    if (document_.erase(std::string(key)) == 0) return;
    changed_.emplace(key);
    save();
}

std::optional<std::string> FileStore::notSavingReason() const {
    return notSaving_ ? notSaving_ : failing_;
}

fs::path FileStore::file() const {
    std::error_code ec;
    if (!fs::is_symlink(path_, ec)) return path_;
    const fs::path target = fs::weakly_canonical(path_, ec);
    return ec ? path_ : target;
}

void FileStore::load() {
    const fs::path file = this->file();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) {
        if (!fs::is_directory(folderOf(file), ec)) {
            stopSaving("the folder " + folderOf(file).string() + " does not exist");
            return;
        }
        removeStaleTemporaries();
        checkWritable();
        return;
    }
    if (ec) {
        stopSaving(ec.message());
        return;
    }
    if (status.type() == fs::file_type::directory) {
        stopSaving("it is a folder, not a file");
        return;
    }
    if (status.type() != fs::file_type::regular) {
        stopSaving("it is not a regular file");
        return;
    }
    removeStaleTemporaries();
    if (auto read = readDocument()) {
        document_ = std::move(*read);
        base_ = document_;
        checkWritable();
    }
}

std::optional<nlohmann::json> FileStore::readDocument() {
    std::string text;
    if (!read(text)) return std::nullopt;
    Json parsed;
    try {
        parsed = parseJsonText(text);
    } catch (const JsonTextError& e) {
        moveAside("corrupt", "is not valid JSON (" + e.describe() + ")");
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        moveAside("corrupt", "is not a JSON object");
        return std::nullopt;
    }
    for (const std::string& key : knownKeys_) {
        const auto found = parsed.find(key);
        if (found != parsed.end() && !asInt32(*found)) {
            moveAside("corrupt", "holds " +
                                     found->dump(-1, ' ', false, Json::error_handler_t::replace) +
                                     " under \"" + key + "\", which is not a 32-bit integer");
            return std::nullopt;
        }
    }
    return parsed;
}

bool FileStore::read(std::string& text) {
    Descriptor file(::open(this->file().c_str(), O_RDONLY | O_CLOEXEC));
    int failure = file.get() < 0 ? errno : 0;
    char buffer[4096];
    while (failure == 0) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno != EINTR) failure = errno;
            continue;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (failure == 0) return true;
    moveAside("unreadable", "cannot be read (" + reasonOf(failure) + ")");
    return false;
}

void FileStore::moveAside(const char* kind, const std::string& problem) {
    const fs::path file = this->file();
    const std::string base = file.string() + "." + kind + "-" + timestamp();
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = base + "-" + std::to_string(n);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        // It must not be overwritten, and it cannot be put out of the way: leave it be.
        stopSaving("it " + problem + " and cannot be moved aside (" + reasonOf(errno) +
                   "); it is left as it is");
        return;
    }
    Log::warning("the store " + path_.string() + " " + problem + "; it is kept as " +
                 aside.string() + " and the store starts empty");
    checkWritable();
}

void FileStore::checkWritable() {
    const fs::path file = this->file();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        if (auto reason = unwritable(file, false)) {
            stopSaving(*reason);
            return;
        }
    }
    if (auto reason = unwritable(folderOf(file), true)) stopSaving(*reason);
}

void FileStore::removeStaleTemporaries() const {
    const fs::path file = this->file();
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        bool stale = rest.empty();  // the name an older version used
        if (rest.size() > 1 && rest[0] == '-' &&
            std::all_of(rest.begin() + 1, rest.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            const long pid = std::strtol(rest.c_str() + 1, nullptr, 10);
            // A writer that still runs may be about to rename its temporary: keep it.
            stale = pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
                    errno == ESRCH;
        }
        std::error_code ignored;
        if (stale) fs::remove(it->path(), ignored);
    }
}

void FileStore::save() {
    if (notSaving_) return;
    const fs::path file = this->file();
    const FolderLock lock(folderOf(file));

    // What the other writers made of the file since this process last read it stays; this
    // process's own changes join it by their keys' rules. With no file to join (none, or a
    // damaged one just moved aside, or something else in its place), all of ours is written.
    std::error_code ec;
    std::optional<Json> onDisk;
    if (fs::is_regular_file(file, ec)) onDisk = readDocument();
    if (notSaving_) return;
    Json merged = onDisk ? std::move(*onDisk) : document_;
    std::vector<MovedOn> movedOn;
    for (const std::string& key : onDisk ? changed_ : decltype(changed_){}) {
        const auto ours = document_.find(key);
        if (ours == document_.end()) {
            merged.erase(key);
            continue;
        }
        const std::optional<std::int32_t> value = asInt32(*ours);
        if (!value) continue;  // only set() changes keys, and it sets 32-bit integers
        const std::int32_t kept =
            mergedValue(rules_.of(key), intAt(base_, key), *value, intAt(merged, key));
        merged[key] = kept;
        if (kept != *value) movedOn.push_back({key, *value, kept});
    }

    if (const std::optional<std::string> failure = write(file, merged)) {
        // Tried again on the next save: the disk may have room by then.
        if (!failing_) {
            Log::error("cannot write the store " + path_.string() + ": " + *failure +
                       "; the game goes on and tries again at the next save");
        }
        failing_ = failure;
        return;
    }
    if (failing_) Log::warning("the store " + path_.string() + " is saved again");
    failing_.reset();
    savedThisRun_ = true;
    document_ = merged;
    base_ = std::move(merged);
    changed_.clear();
    for (const MovedOn& moved : movedOn) {
        if (onMovedOn_) onMovedOn_(moved);
    }
}

std::optional<std::string> FileStore::write(const fs::path& file, const Json& document) {
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    const std::string temporary = file.string() + ".tmp-" + std::to_string(::getpid());

    // Every step keeps errno for the message before anything can overwrite it.
    int failure = 0;
    struct stat existing {};
    const bool replacing = ::stat(file.c_str(), &existing) == 0;
    {
        Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (out.get() < 0) failure = errno;
        // The new file keeps the old one's permissions.
        if (!failure && replacing && ::fchmod(out.get(), existing.st_mode & 07777) != 0)
            failure = errno;
        if (!failure && !writeAll(out.get(), text)) failure = errno;
        if (!failure && ::fsync(out.get()) != 0) failure = errno;
        if (!failure && !out.close()) failure = errno;
    }
    if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0) failure = errno;
    if (failure) {
        ::unlink(temporary.c_str());
        return reasonOf(failure);
    }
    // The rename itself reaches the disk only with the folder.
    Descriptor folder(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0 && ::fsync(folder.get()) != 0 && errno != EINVAL)
        return "the folder cannot be flushed to the disk: " + reasonOf(errno);
    return std::nullopt;
}

void FileStore::stopSaving(std::string reason) {
    Log::warning("cannot write the store " + path_.string() + ": " + reason +
                 "; nothing is saved this run");
    notSaving_ = std::move(reason);
}

namespace {
std::shared_ptr<IntStore>& storeSlot() {
    static std::shared_ptr<IntStore> store = std::make_shared<MemoryStore>();
    return store;
}
}  // namespace

IntStore& currentStore() {
    return *storeSlot();
}

std::shared_ptr<IntStore> sharedCurrentStore() {
    return storeSlot();
}

void setCurrentStore(std::shared_ptr<IntStore> store) {
    storeSlot() = store ? std::move(store) : std::make_shared<MemoryStore>();
}

}  // namespace platform
