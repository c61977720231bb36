/*
 * Collects lines in memory and appends them to a file as one block. Flushing, changing the path,
 * switching off and destruction all go through write(), which empties the queue only after a
 * complete append. Nothing here locks, so calls from several threads need their own ordering.
 */
#include "analytics/BufferedLineFile.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace Brevant::Analytics::Scripts {

BufferedLineFile::~BufferedLineFile() {
    try {
        write(false);
    } catch (...) {
        // Nothing can be reported this late; the lines are lost with the process.
    }
}

void BufferedLineFile::setPath(std::filesystem::path path) {
    // If this flush fails, the lines stay queued and the next write takes them to the new path.
    flush();
    path_ = std::move(path);
}

void BufferedLineFile::setEnabled(bool enabled) {
    if (!enabled) flush();
    enabled_ = enabled;
}

void BufferedLineFile::add(std::string line) {
    if (!enabled_) return;
    pending_.push_back(std::move(line));
    // The new line goes in before the test, so the 10001st pushes out the oldest and 10000 remain.
    if (pending_.size() > kMaxPending) {
        pending_.pop_front();
        ++dropped_;
    }
}

bool BufferedLineFile::write(bool report) {
    if (report && dropped_ > 0) {
        platform::Log::warning(std::to_string(dropped_) + " lines for " + path_.string() +
                               " were given up: the file could not be written");
        dropped_ = 0;
    }
    if (pending_.empty()) return true;
    std::string text;
    for (const std::string& line : pending_) {
        text += line;
        text += '\n';
    }
    std::error_code ignored;  // a folder that cannot be made shows in the open below
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ignored);
    std::FILE* file = std::fopen(path_.string().c_str(), "ab");
    bool ok = file != nullptr;
    if (ok) ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing can fail too, because buffered bytes may reach the file only then.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) {
        if (report && !failing_) {
            platform::Log::warning("cannot append to " + path_.string() + "; " +
                                   std::to_string(pending_.size()) +
                                   " lines wait for the next try");
        }
        // Only the first reported failure in a row is logged; a successful write clears the mark.
        failing_ = failing_ || report;
        return false;
    }
    pending_.clear();
    failing_ = false;
    return true;
}

}  // namespace Brevant::Analytics::Scripts
