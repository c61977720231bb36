#pragma once

// Lines for the end of a file, kept in memory until flush() appends them in one write, so
// that whoever adds a line never waits for the disk. A write that fails keeps the lines
// for the next flush; only when failures have piled up kMaxPending lines are the oldest
// given up, and the log says how many.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

namespace Brevant::Analytics::Scripts {

class BufferedLineFile {
public:
    static constexpr std::size_t kMaxPending = 10000;

    explicit BufferedLineFile(std::filesystem::path path) : path_(std::move(path)) {}
    BufferedLineFile(const BufferedLineFile&) = delete;
    BufferedLineFile& operator=(const BufferedLineFile&) = delete;
    // Writes what is still waiting, quietly: at exit the log may already be gone.
    ~BufferedLineFile();

    const std::filesystem::path& path() const { return path_; }
    // Waiting lines go to the old file first.
    void setPath(std::filesystem::path path);

    // While off, added lines are not kept. Switching off writes the waiting lines first.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // `line` without its line break.
    void add(std::string line);
    std::size_t pendingCount() const { return pending_.size(); }

    // Appends every waiting line; false when the file cannot be written (they keep waiting).
    bool flush() { return write(true); }

private:
    bool write(bool report);

    std::filesystem::path path_;
    bool enabled_ = true;
    std::deque<std::string> pending_;
    std::size_t dropped_ = 0;
    bool failing_ = false;  // the last write failed and was reported
};

}  // namespace Brevant::Analytics::Scripts
