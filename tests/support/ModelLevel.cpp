/*
 * Joins board rows into level text with the test palette and no "endingObjects" key, then parses
 * it, either as a description or wrapped as a model level.
 */
#include "support/ModelLevel.h"

#include "support/BoardHarness.h"

namespace testing_support {

LevelDescription levelOfRows(const std::vector<std::string>& rows) {
    std::string text = R"({"palette": )" + paletteJson() + R"(, "grid": [)";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i ? ", \"" : "\"") + rows[i] + "\"";
    return parseLevelText(text + "]}", "test-level.json");
}

model::Level modelLevelOf(const std::vector<std::string>& rows) {
    return model::Level(levelOfRows(rows));
}

}  // namespace testing_support
