#pragma once

// Where the player stands, in words, as every host shows it: the level's number and name
// ("Level 7 · Crossroads"), the swipes made beside the level's par ("5 swipes · par 9"; no
// par where the level records none), the level's tip, and on the win view how it went
// (stars: three at par or fewer swipes, two at up to par + 2, one otherwise; the swipes
// against par; "New best!" when it beat the best kept for the level).
//
// The texts go to labels of the views' templates, found by name: in the in-game view
// "LevelTitle", "Swipes" and "Tip" (switched off, with its pill, for a level without a tip),
// in the win view "Stars", "Result" and "NewBest". A view without such a label shows
// without it.

#include <cstdint>
#include <optional>
#include <string>

#include "stacking/LevelResult.h"

class TowerStackingLevel;

namespace platform {
class World;
}

namespace host {

// "Level 7 · Crossroads", or "Level 7" for a level without a name; the number from 1.
std::string levelTitle(std::int64_t shownNumber, const std::string& name);
// "1 swipe · par 3", "5 swipes", ...
std::string swipesText(std::int32_t swipes, std::optional<std::int32_t> par);
// "★★☆" for 2 of 3.
std::string starsText(int stars);

// The level being played or just finished (the stacking level), or null.
TowerStackingLevel* currentStackingLevel();

class LevelStanding {
public:
    explicit LevelStanding(platform::World& world) : world_(&world) {}

    // After every frame: writes the texts of the level now into the views' labels.
    void update();

private:
    platform::World* world_;
};

}  // namespace host
