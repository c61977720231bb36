#pragma once

// The game's own level: builds one board from its configuration at the environment's
// placements, with the building motion on it; starts it, with its swipes, when the level
// manager starts the level; and turns the board's end into the level's finish. A board played to
// its end is always a win with score 0; the points on the score label are the in-level display
// only.
//
// Undo: from its start until its board's ending begins, the level keeps the board as it
// stood before each swipe (BoardHistory.h), and Undo() takes the last one back. The undo
// waits in the move queue like a swipe. It counts the swipes made (less those undone), and
// when the board is played to its end it works out the result against the level's par and
// keeps the best (LevelResult.h, BestSwipes.h).

#include <cstdint>
#include <memory>
#include <optional>

#include "board/Grid.h"
#include "board/LevelInfo.h"
#include "format/Direction.h"
#include "level/BaseLevel.h"
#include "platform/Handle.h"
#include "platform/Template.h"
#include "stacking/BoardHistory.h"
#include "stacking/LevelResult.h"
#include "stacking/TowerStackingLevelConfig.h"
#include "ui/views/View.h"

class TowerStackingLevel : public Brevant::GameManager::Level::BaseLevel {
public:
    using ViewPrefab = platform::Prefab<Brevant::UI::Views::View>;

    ViewPrefab tapToStartView;
    ViewPrefab inGameView;
    ViewPrefab winView;
    ViewPrefab failView;

    // Throws when the configuration is not a TowerStackingLevelConfig (after the base
    // initialisation, before anything is built).
    void InitializeLevel(
        platform::AssetRef<Brevant::GameManager::Level::BaseLevelConfig> config) override;
    void StartLevel() override;
    void FinishLevel() override;

    Grid* board() const { return _grid.get(); }

    // Whether an undo would take a swipe back: the level has started, its board takes moves,
    // and a swipe has been made (or waits to run).
    bool CanUndo() const;
    // Queues the undo of the last swipe; false, queueing nothing, when CanUndo() is false.
    bool Undo();
    // Runs the undo now (the queued command calls it); false when nothing was restored.
    bool RestoreBeforeLastSwipe();
    // Raised after an undo has restored a board.
    static inline platform::Event<> OnUndo;

    // The swipes the board has taken since the level started, less those undone.
    std::int32_t Swipes() const { return _history ? _history->swipes() : 0; }
    // The board's level information (name, par, tip, file), or nullptr.
    const LevelInfo* Info() const;
    // How the level went, once its board was played to its end; its best is kept then
    // (BestSwipes.h). None for a level that finished otherwise (a skip, a retry).
    const std::optional<LevelResult>& Result() const { return _result; }

protected:
    void SubscribeToLevelRelatedEvents() override;
    void UnSubscribeFromLevelRelatedEvents() override;
    std::int32_t CalculateEarnedMoney() override { return 0; }
    std::int32_t CalculateScore() override { return 0; }
    float CalculateSatisfaction() override { return 0.0f; }
    bool IsWon() override { return true; }
    void PrepareUIRequirementsabstract() override;

private:
    void InstantiateObjects();
    void CheckForFinishLevel();
    // Tells the camera director of every swipe of the board.
    void ReportSwipe(Direction direction);

    platform::Handle<Grid> _grid;
    std::unique_ptr<BoardHistory> _history;
    std::optional<LevelResult> _result;
    platform::AssetRef<LevelConfigs::TowerStackingLevelConfig> _config;
};
