#include "host/NoticeBoard.h"

#include <algorithm>

namespace host {
namespace {

// The text's words, split where it has spaces, tabs or line breaks. (No string stream: one
// would bring the standard library's locales, some 50 KB, into the page's module.)
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    const char* const space = " \t\n\v\f\r";
    while ((at = text.find_first_not_of(space, at)) != std::string::npos) {
        const std::size_t end = std::min(text.find_first_of(space, at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// Notices kept at most: a flood of one fault shows its first ones, not a queue without end.
constexpr std::size_t kMostWaiting = 8;

// The largest cut of `text` at most `n` bytes long that ends between characters.
std::size_t between(const std::string& text, std::size_t n) {
    if (n >= text.size()) return text.size();
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

}  // namespace

NoticeBoard::NoticeBoard() {
    previous_ = platform::Log::setSink([this](platform::LogLevel level, std::string_view message) {
        if (previous_) previous_(level, message);
        if (level != platform::LogLevel::Info) add(std::string(message));
    });
}

NoticeBoard::~NoticeBoard() {
    platform::Log::setSink(previous_);
}

void NoticeBoard::dismiss() {
    if (waiting_.empty()) return;
    waiting_.pop_front();
    ++changes_;
}

void NoticeBoard::add(std::string text) {
    if (!waiting_.empty() && waiting_.back() == text) return;
    if (waiting_.size() >= kMostWaiting) return;
    waiting_.push_back(std::move(text));
    ++changes_;
}

std::vector<std::string> noticeLines(const std::string& text, std::size_t width,
                                     std::size_t lines) {
    std::vector<std::string> out;
    std::string line;
    bool cut = false;
    for (std::string word : wordsOf(text)) {
        // A word longer than a line (a path) is broken where the line ends.
        while (word.size() > width) {
            const std::size_t room =
                line.empty() ? width : width - std::min(width, line.size() + 1);
            const std::size_t take = between(word, room);
            if (take == 0) break;
            line += (line.empty() ? "" : " ") + word.substr(0, take);
            word.erase(0, take);
            out.push_back(line);
            line.clear();
        }
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out.push_back(line);
            line.clear();
        }
        if (!word.empty()) line += (line.empty() ? "" : " ") + word;
        if (out.size() >= lines) {
            cut = true;
            break;
        }
    }
    if (!cut && !line.empty()) out.push_back(line);
    if (out.size() > lines) {
        out.resize(lines);
        cut = true;
    }
    if (cut && !out.empty()) {
        std::string& last = out.back();
        if (last.size() + 4 > width) last.resize(between(last, width > 4 ? width - 4 : 0));
        last += " ...";
    }
    return out;
}

}  // namespace host
