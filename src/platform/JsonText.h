#pragma once

// Reading JSON text that people write and programs keep: one document, with every problem
// given a place. The plain parser lets some things through and reports others without
// one; here each of them is a JsonTextError:
//   - text that is not JSON: the line and column of the first character that is wrong;
//   - a number too large for a double (1e309): its line and column, not a library
//     exception with no place;
//   - a key given twice in one object (which plain parsing resolves silently to the last
//     value): the JSON Pointer of that object;
//   - nesting deeper than kMaxJsonDepth: the line and column where it goes too deep, so
//     that no later walk through the document can run out of stack.
// Every reader of the system (content files, level files, the store) parses through here
// and adds its own file name to the message.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kMaxJsonDepth = 256;

class JsonTextError : public std::runtime_error {
public:
    JsonTextError(std::size_t line, std::size_t column, std::string pointer, std::string problem);

    // 1-based place of the fault; both 0 for a key given twice, which `pointer` places.
    std::size_t line() const { return line_; }
    std::size_t column() const { return column_; }
    // The JSON Pointer of the object that holds a key twice; empty otherwise.
    const std::string& pointer() const { return pointer_; }
    // What is wrong, without the place: "syntax error while parsing value - ...",
    // "the key \"grid\" appears twice in this object".
    const std::string& problem() const { return problem_; }
    // "not valid JSON at line L, column C: <problem>", or "<problem>" for a key given twice.
    // what() says the same.
    std::string describe() const;

private:
    std::size_t line_;
    std::size_t column_;
    std::string pointer_;
    std::string problem_;
};

// Parses one JSON document. Throws JsonTextError.
nlohmann::json parseJsonText(std::string_view text);

// Appends "/<token>" to a JSON Pointer, escaping '~' and '/'.
void appendJsonPointerToken(std::string& pointer, std::string_view token);

}  // namespace platform
