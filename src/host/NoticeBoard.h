#pragma once

// The warnings and errors the game writes while a player plays, kept to be shown on screen
// (the window and the page show them in the canvas's notice, one at a time, until the player
// dismisses each). It listens from the moment it is made, so a host makes it first, before
// the stores that may warn as they open; what it hears still reaches the log's sink before.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace host {

class NoticeBoard {
public:
    NoticeBoard();
    ~NoticeBoard();
    NoticeBoard(const NoticeBoard&) = delete;
    NoticeBoard& operator=(const NoticeBoard&) = delete;

    // The notice to show now, or nullptr.
    const std::string* current() const { return waiting_.empty() ? nullptr : &waiting_.front(); }
    // The current notice is read: the next one, if any, shows.
    void dismiss();
    // Takes a notice, as the log's warnings come (the same text twice in a row is one).
    void add(std::string text);
    // Counts the changes so far, so that a screen knows when to show another notice.
    std::uint64_t changes() const { return changes_; }

private:
    std::deque<std::string> waiting_;
    std::uint64_t changes_ = 0;
    platform::Log::Sink previous_;
};

// `text` laid into at most `lines` lines of about `width` characters each, broken between
// words; what does not fit ends the last line with "...".
std::vector<std::string> noticeLines(const std::string& text, std::size_t width, std::size_t lines);

}  // namespace host
