#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

// Writes JSON for people: keys in the order they were added, and any array or object
// that fits on a line kept on one line.
void printReadableJson(const nlohmann::ordered_json& value, std::ostream& out, int indent = 0);
