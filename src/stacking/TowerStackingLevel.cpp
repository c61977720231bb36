/*
 * Runs a stacking level from configuration to result. InitializeLevel builds the board and ground,
 * StartLevel sets the board going with its swipes and undo history, and the board's
 * OnNoMoreMergeAvailable event leads through CheckForFinishLevel to FinishLevel. Undo takes two
 * steps: Undo() queues a command, and that command later calls RestoreBeforeLastSwipe(). The board
 * is held by a handle that is tested before use, because a configuration may have no board and a
 * board may go before its level does.
 */
#include "stacking/TowerStackingLevel.h"

#include <stdexcept>

#include "board/GlobalValues.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "presentation/BuildingMotion.h"
#include "presentation/TowerLevelMarks.h"
#include "presentation/TowerStackCameraHandler.h"
#include "stacking/BestSwipes.h"
#include "stacking/UndoCommand.h"
#include "turn/BoardSwipes.h"
#include "turn/CommandHandler.h"
#include "ui/extension/UIHelper.h"

using Brevant::GameManager::Level::BaseLevel;
using Brevant::GameManager::Level::BaseLevelConfig;
using Handlers::TowerStackCameraHandler;

void TowerStackingLevel::InitializeLevel(platform::AssetRef<BaseLevelConfig> config) {
    BaseLevel::InitializeLevel(config);
    // The cast gives null both for a missing configuration and for one of another type, so the
    // single test below covers the two, and the message tells them apart.
    _config = std::dynamic_pointer_cast<const LevelConfigs::TowerStackingLevelConfig>(config);
    if (!_config) {
        throw std::invalid_argument(
            "TowerStackingLevel needs a TowerStackingLevelConfig, not " +
            (config ? "the configuration \"" + config->assetName() + "\"" : std::string("none")));
    }
    // Comes before the camera setup, which reads the stage camera from the board made here.
    InstantiateObjects();
    if (TowerStackCameraHandler* director = TowerStackCameraHandler::Instance.get()) {
        director->EnableStartCamera();
        if (const platform::VirtualCamera* stage = _grid ? _grid->stageCamera() : nullptr) {
            director->PrepareGameCamera(*stage);
        }
    }
}

void TowerStackingLevel::InstantiateObjects() {
    platform::World& w = *world();
    const TowerStackingEnvironment* environment = _config->towerStackingEnvironment.component();
    // An empty placement falls back to the world origin without rotation, so a configuration
    // lacking an environment still gets its board and ground.
    const auto placeOf = [](const platform::Handle<platform::SceneObject>& placement) {
        const platform::SceneObject* at = placement.get();
        return std::pair{at ? at->transform().position() : platform::Vec3{},
                         at ? at->transform().rotation() : platform::Quat::identity()};
    };
    if (_config->gridPrefab) {
        const auto [position, rotation] =
            placeOf(environment ? environment->gridPlacement : nullptr);
        _grid = w.instantiate(_config->gridPrefab.root(), position, rotation, &object())
                    .getComponent<Grid>();
        // The prefab may lack a Grid on its root, in which case the handle stays empty and the
        // level runs without a board.
        if (Grid* grid = _grid.get()) grid->object().addComponent<BuildingMotion>();
    }
    if (_config->ground) {
        const auto [position, rotation] =
            placeOf(environment ? environment->groudnPlacement : nullptr);
        w.instantiate(_config->ground.root(), position, rotation, &object());
    }
}

void TowerStackingLevel::StartLevel() {
    BaseLevel::StartLevel();
    if (Grid* grid = _grid.get()) {
        grid->Initialize();
        BoardSwipes::Start(*grid).Gesture().OnSwipe.add(this, &TowerStackingLevel::ReportSwipe);
        // Starting again replaces the history, so snapshots from an earlier start cannot be
        // restored.
        _history = std::make_unique<BoardHistory>(*grid);
        // The marks stay on the board's object, so a second start must not add them twice.
        if (!grid->getComponent<TowerLevelMarks>()) grid->object().addComponent<TowerLevelMarks>();
    }
    if (TowerStackCameraHandler* director = TowerStackCameraHandler::Instance.get())
        director->EnableInGameCamera();
}

// Stops the board's input but keeps _history, so Swipes() still answers after the finish. The
// ReportSwipe listener is removed with the same object and method that StartLevel added.
void TowerStackingLevel::FinishLevel() {
    BaseLevel::FinishLevel();
    Grid* grid = _grid.get();
    if (!grid) return;
    grid->UnSubscribeFromActions();
    if (auto* swipes = grid->getComponent<BoardSwipes>()) {
        swipes->Stop();
        swipes->Gesture().OnSwipe.remove(this, &TowerStackingLevel::ReportSwipe);
    }
}

void TowerStackingLevel::ReportSwipe(Direction direction) {
    if (auto* director = TowerStackCameraHandler::Instance.get())
        director->PlayerFeedback(direction, GlobalValues::Instance().cameraFeedbackMagnitude);
}

// A missing history means the level has not started. Snapshots already taken are enough for a yes;
// otherwise the answer depends on what waits in the queue.
bool TowerStackingLevel::CanUndo() const {
    const Grid* grid = _grid.get();
    if (!_history || !grid || !grid->TakesMoves()) return false;
    if (_history->size() > 0) return true;
    // A swipe that waits to run has no snapshot yet, but will have one before the undo runs.
    const CommandHandler* queue = CommandHandler::Find();
    return queue && queue->waitingCommands() > 0;
}

bool TowerStackingLevel::Undo() {
    if (!CanUndo()) return false;
    // The command holds a handle to the level rather than owning it, so it may outlive the level
    // in the queue.
    CommandHandler::Instance().ExecuteCommand(std::make_unique<UndoCommand>(this));
    return true;
}

bool TowerStackingLevel::RestoreBeforeLastSwipe() {
    const Grid* grid = _grid.get();
    // The checks of CanUndo() are made again because the board may have ended or gone while the
    // command waited. RestoreLast() stands last, so it changes nothing unless the others pass.
    if (!_history || !grid || !grid->TakesMoves() || !_history->RestoreLast()) return false;
    OnUndo.raise();
    return true;
}

void TowerStackingLevel::SubscribeToLevelRelatedEvents() {
    if (Grid* grid = _grid.get())
        grid->OnNoMoreMergeAvailable.add(this, &TowerStackingLevel::CheckForFinishLevel);
}

void TowerStackingLevel::UnSubscribeFromLevelRelatedEvents() {
    if (Grid* grid = _grid.get())
        grid->OnNoMoreMergeAvailable.remove(this, &TowerStackingLevel::CheckForFinishLevel);
}

const LevelInfo* TowerStackingLevel::Info() const {
    const Grid* grid = _grid.get();
    return grid ? grid->getComponent<LevelInfo>() : nullptr;
}

// Works out the result when the board reports that no merge is left. A level without information
// or par gets no stars, and one without a file name has no key to keep a best under.
void TowerStackingLevel::CheckForFinishLevel() {
    platform::Log::info("Level Finished");
    LevelResult result;
    result.swipes = Swipes();
    const LevelInfo* info = Info();
    if (info) result.par = info->Par();
    if (result.par) result.stars = starsFor(result.swipes, *result.par);
    if (info && !info->fileName.empty()) {
        // Read before Record, or the new count could be compared with itself. With 9 kept,
        // finishing in 7 is a new best; a first finish has nothing to beat, so newBest stays
        // false.
        const std::optional<std::int32_t> before = BestSwipes::Of(info->fileName);
        BestSwipes::Record(info->fileName, result.swipes);
        result.newBest = before && result.swipes < *before;
        result.best = BestSwipes::Of(info->fileName);
    }
    // Stored before FinishLevel(), so whatever runs during the finish can already read Result().
    _result = result;
    FinishLevel();
}

void TowerStackingLevel::PrepareUIRequirementsabstract() {
    auto* helper = world()->findFirst<Brevant::UI::Extension::GameManager::UIHelper>();
    if (!helper) {
        platform::Log::warning(
            "No UIHelper in the loaded scenes: the stacking level shows no views");
        return;
    }
    helper->Initialize(tapToStartView, inGameView, winView, failView);
}
