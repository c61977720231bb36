#pragma once

// The JSON side of content files: parsing with usable messages, and JSON Pointer paths.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/Reflection.h"

namespace platform {

// Parses the text of a content file; `file` names it in messages. Throws ContentError for
// every fault parseJsonText finds (platform/JsonText.h): text that is not JSON or a number
// out of range (with the line and column), an object that holds one key twice (with its
// JSON Pointer), nesting too deep.
Json parseContentJson(std::string_view text, const std::string& file);

// Reads and parses the file at `path`; `file` names it in messages.
Json readContentJson(const std::filesystem::path& path, const std::string& file);

// The JSON Pointer of a path of keys and indexes ("" for the document itself).
std::string jsonPointer(std::span<const std::string> tokens);
// Appends "/<token>" to a JSON Pointer, escaping '~' and '/'.
void appendPointerToken(std::string& pointer, std::string_view token);

// `text` as a JSON string literal, for messages: quotes, and control characters escaped
// so that nothing cuts the message short.
std::string inQuotes(std::string_view text);

// "<file> at <pointer>", or just the file for the document itself.
std::string contentLocation(const std::string& file, const std::string& pointer);

}  // namespace platform
