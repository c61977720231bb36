/*
 * Builds the one-line form of a value first and prints it when it fits the width. Otherwise the
 * array or object is opened over several lines and its items go through the same test, two columns
 * further in. No newline follows the value, so the caller adds it.
 */
#include "app/JsonPrinter.h"

#include <string>

namespace {

constexpr std::size_t kLineWidth = 96;

std::string oneLine(const nlohmann::ordered_json& value) {
    if (value.is_array()) {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            text += (i ? ", " : "") + oneLine(value[i]);
        return text + "]";
    }
    if (value.is_object()) {
        // Without this case an empty object would come out as two braces with two spaces between
        // them.
        if (value.empty()) return "{}";
        std::string text = "{ ";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            text += (first ? "" : ", ") + nlohmann::ordered_json(key).dump() + ": " + oneLine(item);
            first = false;
        }
        return text + " }";
    }
    return value.dump();
}

}  // namespace

void printReadableJson(const nlohmann::ordered_json& value, std::ostream& out, int indent) {
    const std::string line = oneLine(value);
    // Plain values cannot be broken and are printed whole at any length. At indent 2 a list of 94
    // characters stays on one line (94 + 2 = 96), and one of 95 is opened.
    if ((!value.is_array() && !value.is_object()) ||
        line.size() + static_cast<std::size_t>(indent) <= kLineWidth) {
        out << line;
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    if (value.is_array()) {
        out << "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out << pad;
            printReadableJson(value[i], out, indent + 2);
            out << (i + 1 < value.size() ? ",\n" : "\n");
        }
        out << std::string(static_cast<std::size_t>(indent), ' ') << ']';
        return;
    }
    out << "{\n";
    std::size_t i = 0;
    for (const auto& [key, item] : value.items()) {
        out << pad << nlohmann::ordered_json(key).dump() << ": ";
        printReadableJson(item, out, indent + 2);
        out << (++i < value.size() ? ",\n" : "\n");
    }
    out << std::string(static_cast<std::size_t>(indent), ' ') << '}';
}
