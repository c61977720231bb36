#pragma once

// The shipped game with one level file as its only level, as `skystack sim` plays it: booted,
// started, and followed after every frame by the board's watch (its search whole within each
// frame, the hint, the dead-end watch), with play steps as sim takes them ("R D undo").

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "format/LevelFile.h"
#include "host/BoardWatch.h"
#include "support/ShippedGame.h"

namespace testing_support {

class OneLevelGame {
public:
    explicit OneLevelGame(LevelDescription level);
    // A file of content/levels/.
    static LevelDescription shippedLevel(const std::string& file);

    // Plays swipes and undos, each once the board takes it; then runs until nothing moves.
    void play(const std::string& steps);

    // The buildings as sim prints them, with where each floor's object stands, and the score
    // (its value and its label).
    nlohmann::ordered_json board();
    // The first fully shown view's name, "" when none is.
    std::string shownView();

    ShippedGame shipped;
    host::GameDriver& driver = shipped.driver;
    platform::World& world = shipped.world();
    const LevelDescription level;
    host::BoardWatch watch;
};

}  // namespace testing_support
