// The progress store's reader on any file: it opens the store, and either reads the file
// or keeps it aside, unchanged, under a name that says why; a write then leaves a complete
// file that holds the new value and every key the store does not know, as it was.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const fs::path& folder() {
    static const fs::path made = [] {
        std::string pattern = (fs::temp_directory_path() / "skystack-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::setSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder()))
        fs::remove(entry.path(), ignored);
    const fs::path path = folder() / "progress.json";
    std::ofstream(path, std::ios::binary) << text;

    platform::FileStore store(path, {"level", "score"});
    const bool kept = fs::exists(path);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder()))
        ++files;
    if (files != 1) std::abort();  // the file, or the file moved aside: never both, never none
    if (kept && readFile(path) != text) std::abort();  // reading changed it
    if (!kept) {
        for (const auto& entry : fs::directory_iterator(folder())) {
            if (readFile(entry.path()) != text) std::abort();  // moved aside, yet changed
        }
    }

    store.set("level", 7);
    if (!store.saving()) std::abort();
    const auto written = nlohmann::json::parse(readFile(path), nullptr, false);
    if (!written.is_object() || written["level"] != 7) std::abort();
    if (kept) {
        auto before = nlohmann::json::parse(text);
        before["level"] = 7;
        if (before != written) std::abort();  // a key it does not know was lost or changed
    }
    return 0;
}
