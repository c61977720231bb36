#pragma once

// A board written as rows in the level notation, in the test palette, on a stage of its own
// (host/Stage.h): the game's tuning values with notice and dust templates, its command
// queue and a score, on the virtual clock. Errors in hooks and callbacks reach the test.

#include <string>
#include <vector>

#include "board/Grid.h"
#include "format/LevelFile.h"
#include "host/Stage.h"
#include "platform/World.h"
#include "turn/MoveBuildingsCommand.h"

class Score;

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

// Registers every game type once.
void registerTypes();

// "r" red, "b" blue, "g" green, "y" yellow.
std::string paletteJson();

// A level with the test palette, these rows and these ending objects (null: no
// "endingObjects" key, so the standard set).
LevelDescription testLevel(const std::vector<std::string>& rows,
                           const std::vector<std::string>* endingObjects);

struct BoardOptions {
    std::vector<std::string> endingObjects;  // names of decorations, made by the stage
    bool standardEnding = false;             // no "endingObjects" key at all
    bool initialize = true;
};

class BoardHarness {
public:
    explicit BoardHarness(const std::vector<std::string>& rows, const BoardOptions& options = {});

    host::Stage stage;
    platform::World& world;
    const LevelDescription& level;
    Grid* grid;
    Score* score;

    // Runs the scan of one direction at once, as the command would.
    void move(Direction direction) { stage.move(direction); }
    // Runs frames until no command waits and no tween plays.
    void settle(int maxFrames = 6000) { stage.settle(maxFrames); }
    // A finger stroke through the touch layer (screen y up), delivered next frame.
    void stroke(platform::Vec2 from, platform::Vec2 to);
    std::vector<std::string> board() const { return stage.rows(); }
    // The free building standing on a cell, or nullptr.
    Building* buildingAt(GridIndex index) const { return stage.buildingAt(index); }
    // Counts objects in the world whose name starts with the prefix.
    int countObjects(const std::string& prefix) const;
    // How often the board has raised its end.
    int endRaises() const { return stage.endRaises(); }
};

}  // namespace testing_support
