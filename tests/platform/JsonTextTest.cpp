/*
 * Holds the JSON reader to two promises: a text it refuses raises an error that says where and why
 * in a short message, and a text it accepts gives the same value as nlohmann::json. Both tests run
 * a table in a loop, and the nesting limit is tried from both sides, at the limit and one level
 * past it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/JsonText.h"

namespace {

using platform::JsonTextError;
using platform::kMaxJsonDepth;
using platform::parseJsonText;

// Gives `depth` opening brackets followed by as many closing ones, which is valid JSON made only
// of arrays: nested(2) is [[]].
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

struct Refused {
    const char* name;
    std::string text;
    std::size_t line;  // 0: placed by the pointer instead
    std::size_t column;
    // JSON Pointer to the object that holds the repeated key, with a slash inside a key written as
    // ~1. When line is 0, an empty pointer means the top-level object.
    std::string pointer;
    std::string problem;
};

TEST(JsonTextTest, EveryRefusalHasAPlace) {
    // Lines and columns count from 1. The object around the deep array is a level itself, so
    // kMaxJsonDepth brackets inside it go one over, at the last opening one; the brackets in the
    // string do not count.
    const std::vector<Refused> cases{
        {"syntax", "{\"a\" 1}", 1, 6, "", "syntax error while parsing object separator"},
        {"empty text", "", 1, 1, "", "unexpected end of input"},
        {"text after the document", "[1] x", 1, 5, "", "expected end of input"},
        {"a number too large for a double", "{\"a\": 1e309}", 1, 7, "",
         "the number 1e309 is out of range"},
        {"a negative number too large, on line 3", "[1,\n 2,\n -1e400]", 3, 2, "",
         "the number -1e400 is out of range"},
        {"a key twice at the top", R"({"a": 1, "b": 2, "a": 3})", 0, 0, "",
         "the key \"a\" appears twice in this object"},
        {"a key twice deep inside", R"([0, {"x": {"k": 1, "k": 2}}])", 0, 0, "/1/x",
         "the key \"k\" appears twice"},
        {"a key twice under a key with a slash", R"({"a/b": {"k": 1, "k": 2}})", 0, 0, "/a~1b",
         "the key \"k\" appears twice"},
        {"a control character in a duplicate key is shown escaped",
         "{\"a\\u0000b\": 1, \"a\\u0000b\": 2}", 0, 0, "", "the key \"a\\u0000b\" appears"},
        {"nesting one level too deep", nested(kMaxJsonDepth + 1), 1, kMaxJsonDepth + 1, "",
         "nested more than 256 levels deep"},
        {"nesting too deep behind brackets in a string",
         "{\"s\": \"[[[[\", \"deep\": " + nested(kMaxJsonDepth) + "}", 1,
         std::string("{\"s\": \"[[[[\", \"deep\": ").size() + kMaxJsonDepth, "",
         "nested more than"},
        {"invalid UTF-8", "\"\xff\"", 1, 2, "", "ill-formed UTF-8"},
        {"invalid UTF-8 is quoted as an escape", "[\"ok\xc3\"]", 1, 6, "", "'\"ok\\xC3\"'"},
        {"a file of zeros", std::string(100, '\0'), 1, 1, "", "a NUL byte"},
        {"a NUL byte after a line", std::string("{\n  \"a\": \"b\0\"}", 14), 2, 10, "",
         "a NUL byte"},
        {"a long string is quoted by its end", "[\"" + std::string(100000, 'x') + "\x01\"]", 1,
         100003, "", "last read: '..." + std::string(20, 'x')},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseJsonText(c.text);
            // Reached only when nothing was thrown. The loop goes on, so one accepted text does
            // not hide the cases after it.
            ADD_FAILURE() << "accepted";
        } catch (const JsonTextError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.column(), c.column);
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.problem();
            EXPECT_EQ(std::string(e.what()), e.describe());
            EXPECT_LT(e.problem().size(), 200U) << "a short message, whatever the input";
        }
    }
}

TEST(JsonTextTest, ReadsWhatIsValidUnchanged) {
    const std::vector<std::string> valid{
        R"({"a": [1, -2, 3.5, true, false, null, "x"], "b": {"c": {}}, "d": []})",
        "[1.7976931348623157e308, -1.7976931348623157e308, 4.9e-324, 1e-400]",
        "[18446744073709551615, 18446744073709551616, -9223372036854775808]",
        R"({"same": 1, "inner": {"same": 2}, "list": [{"same": 3}, {"same": 4}]})",
        nested(kMaxJsonDepth),
        "\"\\u0000\"",
    };
    // Exactly kMaxJsonDepth levels must pass, 1e-400 is too small for a double but no error, and a
    // key may recur in different objects.
    for (const std::string& text : valid) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_EQ(parseJsonText(text), nlohmann::json::parse(text));
    }
}

}  // namespace
