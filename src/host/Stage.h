#pragma once

// A board built from a level description in a world of its own, without the level flow:
// the game's tuning values, its move queue and a score beside the board, on the virtual
// clock. Tests, benchmarks and tools (`skystack solve`) play moves on it directly.
//
//   host::Stage stage(parseLevelText(text, "corner.json"));
//   stage.move(Direction::Right);  // the scan, at once, as the move command runs it
//   stage.settle();                      // the motions play out on the virtual clock
//   stage.rows();                        // {". . r4+r1 b1"}
//
// The tuning values and the move queue are the game's singletons, kept by the first live
// instance: make stages one after another. A stage made while another lives uses the
// older stage's.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardBuilder.h"
#include "board/GridIndex.h"
#include "format/Direction.h"
#include "format/LevelFile.h"
#include "platform/Template.h"
#include "platform/World.h"

class Building;
class Grid;
class Score;

namespace host {

struct StageOptions {
    // The tuning values get a notice and a dust template (a text label; a particle
    // effect), so that notices and dust appear as objects, as in the game. Without them a
    // move skips both, with one warning each, and settles as soon as its buildings rest.
    bool effects = true;
    // Where the names of the level's ending decorations come from; when empty, an empty
    // object named "Decoration <name>" stands for each.
    DecorationLookup decorations;
    // Initialise each board laid out (cell table, indexes and the merge check) and give it
    // its swipes, as the stacking level does when it starts; tests of the initialisation
    // turn it off. Every board has the game's building motion.
    bool initialize = true;
    // Exceptions in hooks and callbacks escape to the caller instead of being logged.
    bool rethrowErrors = false;
};

class Stage {
public:
    // Lays out the level's own board.
    explicit Stage(LevelDescription level, StageOptions options = {});
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    platform::World& world() { return world_; }
    const LevelDescription& level() const { return level_; }
    // The board laid out last.
    Grid& board() { return *board_; }
    Score& score() { return *score_; }

    // Replaces the board with a fresh one laid out from `rows`, with the level's palette
    // and decorations. Throws LevelFileError for a decoration the lookup lacks.
    Grid& lay(const std::vector<std::vector<CellSpec>>& rows);
    // Runs the scan of one direction at once, as the move command does when the queue runs
    // it; the motions it starts play on the following frames.
    void move(Direction direction);
    // Runs frames of 1/60 s until nothing moves (host::atRest), at most `maxFrames`.
    // Answers whether the stage came to rest.
    bool settle(int maxFrames = 6000);

    // The board in the level notation, unaligned ("r4+r1 . b1").
    std::vector<std::string> rows() const;
    // The free building standing on a cell, or null.
    Building* buildingAt(GridIndex index) const;
    // How often the board laid out last has raised its end (OnNoMoreMergeAvailable).
    int endRaises() const;

private:
    struct EndCounter;

    LevelDescription level_;
    StageOptions options_;
    platform::World world_;
    Score* score_ = nullptr;
    Grid* board_ = nullptr;
    std::unique_ptr<EndCounter> endCounter_;
    // The template of the rows laid out last, kept while the same rows are laid again.
    std::vector<std::vector<CellSpec>> boardRows_;
    std::shared_ptr<platform::Template> boardTemplate_;
    std::vector<std::shared_ptr<platform::Template>> standIns_;
};

}  // namespace host
