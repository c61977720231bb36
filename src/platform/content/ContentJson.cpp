/*
 * Turns the text of a content file into Json and words its faults as ContentError messages that
 * name the file and the place, with small helpers for pointers and quoting that the other content
 * code shares.
 */
#include "platform/content/ContentJson.h"

#include "platform/FileBytes.h"
#include "platform/JsonText.h"

namespace platform {

Json parseContentJson(std::string_view text, const std::string& file) {
    try {
        return parseJsonText(text);
    } catch (const JsonTextError& error) {
        if (error.line() == 0)
            throw ContentError(contentLocation(file, error.pointer()) + ": " + error.problem());
        throw ContentError(file + ": " + error.describe());
    }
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
    appendJsonPointerToken(pointer, token);
}

std::string inQuotes(std::string_view text) {
    // The default error handler of dump throws on invalid UTF-8; replace keeps a bad name
    // printable inside the message.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string contentLocation(const std::string& file, const std::string& pointer) {
    return pointer.empty() ? file : file + " at " + pointer;
}

}  // namespace platform
