/*
 * Stores integers as text in a backend that may fail, and goes on from memory when it does. find
 * asks kept_ before the backend; set and remove leave their result in kept_ when the backend
 * refuses it and clear that entry once it accepts. Text that is no integer is copied under another
 * key before it is overwritten. seen_ remembers the value last read or written, so a later read
 * that differs marks the key in changedElsewhere_, and the next successful set reports it.
 */
#include "web/TextStore.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/TextExcerpt.h"

namespace web {
namespace {

// Texts quoted in a warning: at most this many characters, so that a huge or binary value
// makes a short line.
constexpr std::size_t kQuotedCharacters = 40;

std::string quotedExcerpt(std::string_view text) {
    return "\"" + platform::excerptOf(text, kQuotedCharacters, platform::ExcerptKeeps::Start) +
           "\"";
}

}  // namespace

// Blanks around the number and one sign are accepted: " +7 " gives 7, while "", "7.5", "+-7" and
// "2147483648" give nullopt.
std::optional<std::int32_t> parseStoredInteger(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // from_chars reads a '-' but no '+'; a '+' must be followed by a digit.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it cannot use, so "12x" is told
    // from "12" only by where it stopped.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

TextStore::TextStore(std::unique_ptr<TextBackend> backend, std::string name)
    : backend_(std::move(backend)), name_(std::move(name)) {}

std::optional<std::int32_t> TextStore::find(std::string_view key) const {
    // A kept nullopt is an answer too: the key was removed, though the backend may still hold a
    // text.
    if (const auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
    const TextBackend::Read read = backend_->read(key);
    switch (read.status) {
        case TextBackend::Status::Done:
            break;
        case TextBackend::Status::Missing:
            see(key, std::nullopt);
            return std::nullopt;
        case TextBackend::Status::Unavailable:
            // Said once for the store, whichever key is read first: it is one problem.
            warnOnce("Skystack cannot read what it saved in " + name_ +
                     " (private browsing, or storage switched off), so your progress starts "
                     "afresh");
            return std::nullopt;
    }
    const std::optional<std::int32_t> value = parseStoredInteger(read.text);
    // Kept aside at once, so that the player hears of it once, where the game starts.
    if (!value) keepAside(key, read.text);
    see(key, value);
    return value;
}

// True means the key may be written over. A missing or unavailable value passes as well, since
// there is no text to save; false comes only from a copy that could not be written.
bool TextStore::keepAsideIfUnreadable(std::string_view key) {
    const TextBackend::Read read = backend_->read(key);
    if (read.status != TextBackend::Status::Done || parseStoredInteger(read.text)) return true;
    return keepAside(key, read.text);
}

bool TextStore::keepAside(std::string_view key, const std::string& text) const {
    if (const auto kept = keptAside_.find(key); kept != keptAside_.end() && kept->second == text)
        return true;
    const std::string held = "(\"" + std::string(key) + "\" held " + quotedExcerpt(text) + ")";
    std::string aside = std::string(key) + ".unreadable";
    // Takes the first name not in use, such as "score.unreadable", then "score.unreadable-2", so
    // an earlier copy is not replaced. An unavailable read ends the search too, and the write
    // below then decides.
    for (int n = 2; backend_->read(aside).status == TextBackend::Status::Done; ++n)
        aside = std::string(key) + ".unreadable-" + std::to_string(n);
    if (backend_->write(aside, text) != TextBackend::Status::Done) {
        warnOnce("Part of what Skystack saved in " + name_ + " could not be read " + held +
                 ", so it starts afresh");
        return false;
    }
    keptAside_[std::string(key)] = text;
    platform::Log::warning("Part of what Skystack saved in " + name_ + " could not be read " +
                           held + ", so it starts afresh; the old value is kept as \"" + aside +
                           "\"");
    return true;
}

void TextStore::set(std::string_view key, std::int32_t value) {
    // What cannot be read is kept aside before it is written over; if it cannot be, the
    // value stays in memory instead.
    if (keepAsideIfUnreadable(key) &&
        backend_->write(key, std::to_string(value)) == TextBackend::Status::Done) {
        // The backend now has the newer value, which a kept entry would hide from find.
        if (const auto kept = kept_.find(key); kept != kept_.end()) kept_.erase(kept);
        const auto changed = changedElsewhere_.find(key);
        const bool movedOn = changed != changedElsewhere_.end();
        if (movedOn) changedElsewhere_.erase(changed);
        seen_[std::string(key)] = value;
        // Called last, with the mark cleared and seen_ updated, so that a set made from inside the
        // callback does not report the same change again.
        if (movedOn && onMovedOn_) onMovedOn_({std::string(key), value, value});
        return;
    }
    // From here on find answers from memory, until a later set or remove of this key reaches the
    // backend.
    kept_[std::string(key)] = value;
    warnOnce("Skystack cannot save in " + name_ +
             " (private browsing, or storage full or switched off): you can play on, but your "
             "progress is forgotten when the page closes");
}

void TextStore::remove(std::string_view key) {
    if (keepAsideIfUnreadable(key) && backend_->erase(key) == TextBackend::Status::Done) {
        if (const auto kept = kept_.find(key); kept != kept_.end()) kept_.erase(kept);
        // Unlike set, a removal drops the mark without calling onMovedOn_.
        if (const auto changed = changedElsewhere_.find(key); changed != changedElsewhere_.end())
            changedElsewhere_.erase(changed);
        seen_[std::string(key)] = std::nullopt;
        return;
    }
    // An empty entry and not an erased one, since find would otherwise fall back to the text still
    // in the backend.
    kept_[std::string(key)] = std::nullopt;
    warnOnce("Skystack cannot save in " + name_ +
             " (private browsing, or storage full or switched off): you can play on, but your "
             "progress is forgotten when the page closes");
}

void TextStore::see(std::string_view key, std::optional<std::int32_t> value) const {
    // try_emplace leaves an existing entry alone, so seen->second is still the earlier value. A
    // first sight is no change: reading 5 and then 5 marks nothing, reading 5 and then 8 marks the
    // key.
    const auto [seen, first] = seen_.try_emplace(std::string(key), value);
    if (first || seen->second == value) return;
    seen->second = value;
    changedElsewhere_.emplace(key);
}

void TextStore::warnOnce(const std::string& message) const {
    if (warned_.insert(message).second) platform::Log::warning(message);
}

}  // namespace web
