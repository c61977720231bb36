#include "platform/Store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/FileBytes.h"
#include "platform/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

// The parser keeps non-negative integers as unsigned: reading a large one as int64 would
// wrap it into range (18446744073709551615 would read as -1).
std::optional<std::int32_t> asInt32(const nlohmann::json& value) {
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

FileStore::FileStore(std::filesystem::path path) : path_(std::move(path)) {
    load();
}

std::optional<std::int32_t> FileStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void FileStore::set(std::string_view key, std::int32_t value) {
    values_[std::string(key)] = value;
    save();
}

void FileStore::remove(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) {
        values_.erase(found);
        save();
    }
}

void FileStore::load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    const std::optional<std::string> text = readFileBytes(path_);
    if (!text) {
        Log::warning("cannot read the store " + path_.string() + "; starting from an empty store");
        return;
    }
    const auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::warning("the store " + path_.string() +
                     " is not a JSON object of integers; starting from an empty store");
        return;
    }
    for (const auto& [key, value] : parsed.items()) {
        if (const auto number = asInt32(value)) {
            values_[key] = *number;
        } else {
            Log::warning("the store " + path_.string() + " holds a value for \"" + key +
                         "\" that is not a 32-bit integer; it reads as missing");
        }
    }
}

void FileStore::save() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        doc[key] = value;
    const std::string text = doc.dump(2) + "\n";

    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    std::filesystem::path temporary = path_;
    temporary += ".tmp";

    std::FILE* file = std::fopen(temporary.string().c_str(), "wb");
    bool ok = file != nullptr;
    if (ok) ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (ok) ok = std::fflush(file) == 0;
#if defined(__unix__) || defined(__APPLE__)
    if (ok) ok = ::fsync(::fileno(file)) == 0;
#endif
    if (file && std::fclose(file) != 0) ok = false;
    if (ok) {
        std::filesystem::rename(temporary, path_, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temporary, ec);
        Log::error("cannot write the store " + path_.string() + ": " + std::strerror(errno) +
                   "; the values are kept for this run only");
    }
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

std::filesystem::path userDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "skystack";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "skystack";
    }
    return std::filesystem::current_path() / "skystack-data";
}

std::filesystem::path defaultStorePath() {
    if (const char* override = std::getenv("SKYSTACK_STORE"); override && *override)
        return override;
    return userDataDirectory() / "progress.json";
}

}  // namespace platform
