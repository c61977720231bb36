#pragma once

// Levels for the rules model's tests, from rows in the level notation, with the palette
// r (red), b (blue), g (green), y (yellow).

#include <string>
#include <vector>

#include "format/LevelFile.h"
#include "model/Level.h"

namespace testing_support {

LevelDescription levelOfRows(const std::vector<std::string>& rows);
model::Level modelLevelOf(const std::vector<std::string>& rows);

}  // namespace testing_support
