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
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

TextStore::TextStore(std::unique_ptr<TextBackend> backend, std::string name)
    : backend_(std::move(backend)), name_(std::move(name)) {}

std::optional<std::int32_t> TextStore::find(std::string_view key) const {
    if (const auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
    const TextBackend::Read read = backend_->read(key);
    switch (read.status) {
        case TextBackend::Status::Done:
            break;
        case TextBackend::Status::Missing:
            return std::nullopt;
        case TextBackend::Status::Unavailable:
            // Said once for the store, whichever key is read first: it is one problem.
            warnOnce("cannot read " + name_ +
                     " (private browsing, or storage switched off); the progress starts afresh");
            return std::nullopt;
    }
    const std::optional<std::int32_t> value = parseStoredInteger(read.text);
    if (!value) {
        warnOnce(name_ + " holds " + quotedExcerpt(read.text) + " for \"" + std::string(key) +
                 "\", which is not a 32-bit integer; it reads as missing");
    }
    return value;
}

bool TextStore::keepAsideIfUnreadable(std::string_view key) {
    const TextBackend::Read read = backend_->read(key);
    if (read.status != TextBackend::Status::Done || parseStoredInteger(read.text)) return true;
    std::string aside = std::string(key) + ".unreadable";
    for (int n = 2; backend_->read(aside).status == TextBackend::Status::Done; ++n)
        aside = std::string(key) + ".unreadable-" + std::to_string(n);
    if (backend_->write(aside, read.text) != TextBackend::Status::Done) return false;
    platform::Log::warning(name_ + " held " + quotedExcerpt(read.text) + " for \"" +
                           std::string(key) + "\", which is not a number; it is kept under \"" +
                           aside + "\"");
    return true;
}

void TextStore::set(std::string_view key, std::int32_t value) {
    // What cannot be read is kept aside before it is written over; if it cannot be, the
    // value stays in memory instead.
    if (keepAsideIfUnreadable(key) &&
        backend_->write(key, std::to_string(value)) == TextBackend::Status::Done) {
        if (const auto kept = kept_.find(key); kept != kept_.end()) kept_.erase(kept);
        return;
    }
    kept_[std::string(key)] = value;
    warnOnce("cannot write " + name_ +
             " (private browsing, or storage full or switched off); "
             "the progress is kept for this visit only");
}

void TextStore::remove(std::string_view key) {
    if (keepAsideIfUnreadable(key) && backend_->erase(key) == TextBackend::Status::Done) {
        if (const auto kept = kept_.find(key); kept != kept_.end()) kept_.erase(kept);
        return;
    }
    kept_[std::string(key)] = std::nullopt;
    warnOnce("cannot write " + name_ +
             " (private browsing, or storage full or switched off); "
             "the progress is kept for this visit only");
}

void TextStore::warnOnce(const std::string& message) const {
    if (warned_.insert(message).second) platform::Log::warning(message);
}

}  // namespace web
