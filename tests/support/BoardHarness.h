#pragma once

// A board built from rows in the level notation, in a world of its own with the game's
// tuning values, command queue and score, on the virtual clock.

#include <memory>
#include <string>
#include <vector>

#include "board/BoardBuilder.h"
#include "board/Grid.h"
#include "board/LevelFile.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "turn/MoveBuildingsCommand.h"

class Score;

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

// Registers every game type once.
void registerTypes();

// "r" red, "b" blue, "g" green, "y" yellow.
std::string paletteJson();

struct BoardOptions {
    std::vector<std::string> endingObjects;  // names of decorations, made by the harness
    bool standardEnding = false;             // no "endingObjects" key at all
    bool initialize = true;
};

class BoardHarness {
public:
    explicit BoardHarness(const std::vector<std::string>& rows, const BoardOptions& options = {});
    ~BoardHarness();

    platform::World world;
    LevelDescription level;
    Grid* grid = nullptr;
    Score* score = nullptr;

    // Runs the scan of one direction at once, as the command would.
    void move(MoveBuildingsCommand::MoveDirection direction);
    // Runs frames until no command waits and no tween plays.
    void settle(int maxFrames = 6000);
    // A finger stroke of `pixels` through the touch layer (screen y up), delivered next frame.
    void stroke(platform::Vec2 from, platform::Vec2 to);
    std::vector<std::string> board() const;
    // The free building standing on a cell, or nullptr.
    Building* buildingAt(GridIndex index) const;
    // Counts objects in the world whose name starts with the prefix.
    int countObjects(const std::string& prefix) const;

    int endRaises = 0;

private:
    struct EndCounter;
    std::unique_ptr<EndCounter> counter_;
    std::vector<std::shared_ptr<platform::Template>> decorations_;
};

}  // namespace testing_support
