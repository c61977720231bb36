#include "platform/content/ContentJson.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/FileBytes.h"

namespace platform {
namespace {

// Follows the parser's events to know the path being read, for the duplicate-key check.
// Objects hold few keys, so a linear look through one flat list beats a set per object.
class KeyTracker {
public:
    struct Duplicate {
        std::string key;
        std::string objectPointer;
    };

    bool onEvent(Json::parse_event_t event, const Json& parsed) {
        if (duplicate_) return true;
        switch (event) {
            case Json::parse_event_t::object_start:
                frames_.push_back({false, 0, keys_.size()});
                break;
            case Json::parse_event_t::array_start:
                frames_.push_back({true, 0, keys_.size()});
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!frames_.empty()) {
                    keys_.resize(frames_.back().firstKey);
                    frames_.pop_back();
                }
                valueDone();
                break;
            case Json::parse_event_t::key:
                onKey(parsed.get_ref<const std::string&>());
                break;
            case Json::parse_event_t::value:
                valueDone();
                break;
        }
        return true;
    }

    const std::optional<Duplicate>& duplicate() const { return duplicate_; }

private:
    struct Frame {
        bool isArray;
        std::size_t index;     // of the element being read, in an array
        std::size_t firstKey;  // this object's keys are keys_[firstKey..]
    };

    void valueDone() {
        if (!frames_.empty() && frames_.back().isArray) ++frames_.back().index;
    }

    void onKey(const std::string& key) {
        if (frames_.empty()) return;
        const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(frames_.back().firstKey);
        if (std::find(first, keys_.end(), key) != keys_.end()) {
            std::vector<std::string> tokens;
            for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
                // An object's key being read is its last one, just before the next frame's keys.
                tokens.push_back(frames_[i].isArray ? std::to_string(frames_[i].index)
                                                    : keys_[frames_[i + 1].firstKey - 1]);
            }
            duplicate_ = Duplicate{inQuotes(key), jsonPointer(tokens)};
        }
        keys_.push_back(key);
    }

    std::vector<Frame> frames_;
    std::vector<std::string> keys_;
    std::optional<Duplicate> duplicate_;
};

// The parser's own description, without its exception prefix and position.
std::string describe(const Json::parse_error& error) {
    std::string text = error.what();
    if (const auto bracket = text.find("] "); bracket != std::string::npos)
        text.erase(0, bracket + 2);
    if (const auto colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
    return text;
}

}  // namespace

Json parseContentJson(std::string_view text, const std::string& file) {
    KeyTracker tracker;
    Json document;
    try {
        document = Json::parse(text, [&tracker](int, Json::parse_event_t event, Json& parsed) {
            return tracker.onEvent(event, parsed);
        });
    } catch (const Json::parse_error& error) {
        // `byte` counts the characters read, up to and including the one that failed; at the
        // end of the input it is one past the last character.
        const std::size_t failedAt = error.byte > 0 ? error.byte - 1 : 0;
        const std::string_view before = text.substr(0, std::min(failedAt, text.size()));
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        const auto lastBreak = before.rfind('\n');
        const std::size_t column =
            lastBreak == std::string_view::npos ? failedAt + 1 : failedAt - lastBreak;
        throw ContentError(file + ": not valid JSON at line " + std::to_string(line) + ", column " +
                           std::to_string(column) + ": " + describe(error));
    }
    if (const auto& duplicate = tracker.duplicate()) {
        throw ContentError(contentLocation(file, duplicate->objectPointer) + ": the key " +
                           duplicate->key + " appears twice in this object");
    }
    return document;
}

Json readContentJson(const std::filesystem::path& path, const std::string& file) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        throw ContentError(file + ": cannot open " + path.string());
    const std::optional<std::string> text = readFileBytes(path);
    if (!text) throw ContentError(file + ": cannot read " + path.string());
    return parseContentJson(*text, file);
}

std::string jsonPointer(std::span<const std::string> tokens) {
    std::string out;
    for (const std::string& token : tokens)
        appendPointerToken(out, token);
    return out;
}

void appendPointerToken(std::string& pointer, std::string_view token) {
    pointer += '/';
    for (const char c : token) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
}

std::string inQuotes(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string contentLocation(const std::string& file, const std::string& pointer) {
    return pointer.empty() ? file : file + " at " + pointer;
}

}  // namespace platform
