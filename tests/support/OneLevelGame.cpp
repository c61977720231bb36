/*
 * Boots a game holding a single level, plays written steps until it rests, and takes a JSON
 * snapshot of the board that tests can compare for equality. The constructor already taps start,
 * so steps can be played as soon as the object exists.
 */
#include "support/OneLevelGame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/BoardJson.h"
#include "host/GameActions.h"
#include "host/LevelFiles.h"
#include "host/PlaySteps.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiView.h"
#include "presentation/Score.h"

namespace testing_support {

// The description is moved into the level member, so anything after that, including the config for
// the boot, must read the member.
OneLevelGame::OneLevelGame(LevelDescription description)
    : level(std::move(description)),
      watch(shipped.world(), shipped.session.library(), host::kWholePace, host::retryLevel) {
    watch.follow(driver);
    driver.bootToFirstLevel(
        host::singleLevelConfig(shipped.session.library(), level, "level.json"));
    driver.tapStart();
}

LevelDescription OneLevelGame::shippedLevel(const std::string& file) {
    return readLevelFile(std::filesystem::path(SKYSTACK_CONTENT_DIR) / "levels" / file);
}

void OneLevelGame::play(const std::string& text) {
    const auto steps = host::parsePlaySteps(text);
    // A fatal assertion leaves only this method: text that does not parse fails the test, but the
    // caller runs on.
    ASSERT_TRUE(steps) << text;
    driver.play(*steps);
    driver.runToRest();
}

nlohmann::ordered_json OneLevelGame::board() {
    const Grid* grid = driver.board();
    // Without a board the snapshot is JSON null.
    if (!grid) return nullptr;
    nlohmann::ordered_json places = nlohmann::ordered_json::array();
    // Rounds to three decimals, so 1.20004 and 1.2 compare as equal and tiny float differences do
    // not matter.
    const auto rounded = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    for (const auto& handle : grid->Buildings()) {
        const Building* bottom = handle.get();
        if (!bottom) continue;
        Building::ForEachFloorUp(*bottom, [&](const Building& floor) {
            const platform::Vec3 at = floor.transform().position();
            const platform::Vec3 scale = floor.transform().localScale();
            places.push_back({rounded(at.x), rounded(at.y), rounded(at.z), rounded(scale.x),
                              rounded(scale.y), rounded(scale.z)});
        });
    }
    const Score* score = world.findFirst<Score>();
    const auto* label = score ? score->getComponent<platform::TextLabel>() : nullptr;
    // A missing score shows as -1, which keeps it apart from a score of 0.
    return {{"buildings", describeBuildings(*grid, level)},
            {"places", places},
            {"score", score ? score->scoreValue : -1},
            {"label", label ? label->text : ""}};
}

std::string OneLevelGame::shownView() {
    // The first visible view in the list's order gives the name; with none visible the result is
    // empty.
    for (const platform::UiView* view : world.ui().views()) {
        if (view->isVisible()) return view->object().name();
    }
    return "";
}

}  // namespace testing_support
