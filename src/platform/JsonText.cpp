#include "platform/JsonText.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/TextExcerpt.h"

namespace platform {
namespace {

using Json = nlohmann::json;

struct Place {
    std::size_t line;
    std::size_t column;
};

// The line and column of the character at `offset` (one past the end: just after the last).
Place placeOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const auto line = static_cast<std::size_t>(1 + std::count(before.begin(), before.end(), '\n'));
    const auto lastBreak = before.rfind('\n');
    const std::size_t column =
        lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
    return {line, column};
}

// Where the nesting first goes deeper than the limit, by bracket count outside strings.
std::size_t offsetOfDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

constexpr int kNumberOverflow = 406;

// Bytes of the input quoted in a message: at most this many characters of it, the end kept
// (where the reading failed), so that a huge damaged file makes a short message.
constexpr std::size_t kExcerptCharacters = 40;

// The parser's own description, without its exception prefix and its position.
std::string describeParserError(const nlohmann::detail::exception& error,
                                const std::string& lastToken) {
    if (error.id == kNumberOverflow) return "the number " + lastToken + " is out of range";
    std::string text = error.what();
    if (const auto bracket = text.find("] "); bracket != std::string::npos)
        text.erase(0, bracket + 2);
    if (const auto colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
    // The parser quotes what it read last as it stands: raw bytes, however many.
    constexpr std::string_view kLastRead = "last read: '";
    if (const auto quote = text.find(kLastRead); quote != std::string::npos) {
        const std::size_t from = quote + kLastRead.size();
        const std::size_t to = text.rfind('\'');
        if (to != std::string::npos && to >= from)
            text = text.substr(0, from) +
                   excerptOf(std::string_view(text).substr(from, to - from), kExcerptCharacters,
                             ExcerptKeeps::End) +
                   text.substr(to);
    }
    return text;
}

std::string describePlace(std::size_t line, std::size_t column, const std::string& problem) {
    if (line == 0) return problem;
    return "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
           ": " + problem;
}

// Builds the document from the parser's events, refusing a key given twice and nesting
// deeper than the limit, and keeping the place of a parse error.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    struct Failure {
        std::optional<std::size_t> offset;  // of the failing character; none for a duplicate
        std::string pointer;
        std::string problem;
    };

    Json document;
    std::optional<Failure> failure;

    bool null() override { return put(nullptr); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(value); }
    bool number_unsigned(number_unsigned_t value) override { return put(value); }
    bool number_float(number_float_t value, const string_t&) override { return put(value); }
    bool string(string_t& value) override { return put(std::move(value)); }
    bool binary(binary_t& value) override { return put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override {
        Frame& frame = frames_.back();
        if (frame.container->contains(key)) {
            failure = Failure{std::nullopt, pointerToInnermost(),
                              "the key " +
                                  Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) +
                                  " appears twice in this object"};
            return false;
        }
        frame.key = key;
        frame.pending = &(*frame.container)[key];
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) override {
        // `position` counts the characters read, up to and including the one that failed;
        // at the end of the input it is one past the last character.
        std::size_t offset = position > 0 ? position - 1 : 0;
        // A number out of range is reported once it has been read: place it at its start.
        if (error.id == kNumberOverflow && position >= lastToken.size())
            offset = position - lastToken.size();
        failure = Failure{offset, "", describeParserError(error, lastToken)};
        return false;
    }

    bool tooDeep() const { return tooDeep_; }

private:
    struct Frame {
        Json* container;
        std::string key;          // in an object: the key whose value comes next
        Json* pending = nullptr;  // in an object: where that value goes
    };

    Json* slot() {
        if (frames_.empty()) return &document;
        Frame& frame = frames_.back();
        if (frame.container->is_array()) {
            frame.container->push_back(nullptr);
            return &frame.container->back();
        }
        return frame.pending;
    }

    bool put(Json value) {
        *slot() = std::move(value);
        return true;
    }

    // A child's address stays put while it is open: nothing is added to its parent then.
    bool open(Json container) {
        if (frames_.size() >= kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        Json* at = slot();
        *at = std::move(container);
        frames_.push_back({at, {}, nullptr});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    std::string pointerToInnermost() const {
        std::string pointer;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            appendJsonPointerToken(pointer, frame.container->is_array()
                                                ? std::to_string(frame.container->size() - 1)
                                                : frame.key);
        }
        return pointer;
    }

    std::vector<Frame> frames_;
    bool tooDeep_ = false;
};

}  // namespace

JsonTextError::JsonTextError(std::size_t line, std::size_t column, std::string pointer,
                             std::string problem)
    : std::runtime_error(describePlace(line, column, problem)),
      line_(line),
      column_(column),
      pointer_(std::move(pointer)),
      problem_(std::move(problem)) {}

std::string JsonTextError::describe() const {
    return describePlace(line_, column_, problem_);
}

Json parseJsonText(std::string_view text) {
    DocumentBuilder builder;
    const bool parsed = Json::sax_parse(text, &builder);
    if (parsed) return std::move(builder.document);
    if (builder.tooDeep()) {
        const Place place = placeOf(text, offsetOfDepth(text, kMaxJsonDepth));
        throw JsonTextError(place.line, place.column, "",
                            "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    }
    if (builder.failure && builder.failure->offset) {
        const std::size_t offset = *builder.failure->offset;
        const Place place = placeOf(text, offset);
        // The parser takes a NUL byte for the end of the input.
        if (offset < text.size() && text[offset] == '\0')
            throw JsonTextError(place.line, place.column, "",
                                "a NUL byte, where JSON text was expected (is it a text file?)");
        throw JsonTextError(place.line, place.column, "", builder.failure->problem);
    }
    if (builder.failure)
        throw JsonTextError(0, 0, builder.failure->pointer, builder.failure->problem);
    throw JsonTextError(1, 1, "", "the text is not one JSON document");
}

void appendJsonPointerToken(std::string& pointer, std::string_view token) {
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

}  // namespace platform
