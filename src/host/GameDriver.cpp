/*
 * Plays the game by advancing the session's world frame by frame and feeding it taps, strokes and
 * undos. The steps rest on runUntil(), which tests a condition before each frame, and runFrame(),
 * which advances the world and then raises OnFrame. The level manager's announcements only raise
 * counters; a wait for a level compares its counter with the value from before the action. A boot
 * has to come first, since it loads the scene the other steps play on.
 */
#include "host/GameDriver.h"

#include <algorithm>

#include "host/GameActions.h"
#include "host/Input.h"
#include "host/Rest.h"
#include "level/LevelManager.h"
#include "platform/ShortestDecimal.h"
#include "platform/ui/UiButton.h"
#include "stacking/TowerStackingLevel.h"

namespace host {

using Brevant::GameManager::Level::LevelManager;

GameDriver::GameDriver(GameSession& session) : session_(&session) {
    LevelManager::OnLevelReady.add(this, &GameDriver::onLevelReady);
    LevelManager::OnLevelStart.add(this, &GameDriver::onLevelStart);
    LevelManager::OnLevelFinish.add(this, &GameDriver::onLevelFinish);
}

void GameDriver::boot(
    std::shared_ptr<const Brevant::GameManager::Level::BaseLevelConfig> onlyLevel) {
    session_->boot();
    LevelManager* manager = LevelManager::Instance();
    if (!manager) throw StepFailure("the boot scene has no level manager");
    if (onlyLevel) {
        manager->levelsConfigs = Brevant::GameManager::Level::LevelConfigList{onlyLevel};
    }
}

void GameDriver::bootToFirstLevel(
    std::shared_ptr<const Brevant::GameManager::Level::BaseLevelConfig> onlyLevel) {
    // Read before the boot, so that an announcement counts from the moment loading begins.
    const int readiesBefore = readies_;
    boot(std::move(onlyLevel));
    // A fault in the content that the level's scene loads would otherwise only be logged,
    // and the wait would end in a time-out that hides it: let it end the step instead.
    platform::World& world = session_->world();
    world.setRethrowErrors(true);
    try {
        runUntil([&] { return readies_ > readiesBefore; }, "the first level to be ready");
    } catch (...) {
        // Switched off on both ways out, so that later steps do not run with rethrowing left on.
        world.setRethrowErrors(false);
        throw;
    }
    world.setRethrowErrors(false);
}

void GameDriver::tapShownButton() {
    platform::World& world = session_->world();
    // The qualifier is needed: the member function of the same name would hide the free one.
    platform::UiButton* button = host::tapShownButton(world);
    if (!button) throw StepFailure("no button takes taps");
    OnTap.raise(*button);
    runFrame();
    lastInputTime_ = world.time().time;
}

void GameDriver::tapStart() {
    // The start may be announced within the very frame that delivers the tap; a count read after
    // that frame would wait for a second start.
    const int startsBefore = starts_;
    tapShownButton();
    runUntil([&] { return starts_ > startsBefore; }, "the level to start");
}

void GameDriver::playSwipe(Direction direction) {
    platform::World& world = session_->world();
    runUntil(readyForSwipe, "the board to come to rest");
    OnSwipe.raise(direction);
    world.touch().queueFingerDown(0, strokeStart(world));
    runFrame();
    // Read between the two frames, so it is the time of the finger down and not of the finger up.
    lastInputTime_ = world.time().time;
    world.touch().queueFingerUp(0, strokeEnd(world, direction));
    runFrame();
}

bool GameDriver::playUndo() {
    runUntil(readyForSwipe, "the board to come to rest");
    const bool taken = undoLastSwipe();
    OnUndo.raise(taken);
    if (!taken) return false;
    runFrame();
    lastInputTime_ = session_->world().time().time;
    return true;
}

void GameDriver::play(const std::vector<PlayStep>& steps) {
    for (const PlayStep& step : steps) {
        if (step.kind == PlayStep::Kind::Undo) {
            // The answer is not used: a refused undo does not end the sequence, and the next step
            // follows.
            playUndo();
        } else {
            playSwipe(step.direction);
        }
    }
}

void GameDriver::runToRest() {
    platform::World& world = session_->world();
    runUntil([&world] { return atRest(world); }, "the board to come to rest after the last swipe");
}

void GameDriver::runUntilTime(double seconds) {
    const platform::World& world = session_->world();
    constexpr double kClose = 1e-9;  // a clock this close to the time has reached it
    for (int frames = 0; frames < kMaxWaitFrames; ++frames) {
        const double left = seconds - world.time().time;
        // Without the tolerance, a rounding remainder could cost further tiny frames.
        if (left < kClose) return;
        // With a scale of 0.5 and 0.005 s left, the step is 0.01 s, shorter than a full frame, and
        // lands on the time. At scale 0 there is nothing to divide by, so full frames run in case
        // the game sets its clock going again.
        const float scale = world.timeScale();
        // A frame of unscaled time moves the game clock by `scale` times as much.
        const double step = scale > 0.0f ? left / scale : kFrameSeconds;
        runFrame(static_cast<float>(std::min<double>(kFrameSeconds, step)));
    }
    throw StepFailure("timed out waiting for the game clock to reach " +
                      platform::shortestDecimal(static_cast<float>(seconds)) + " s");
}

void GameDriver::runUntil(const std::function<bool()>& done, const std::string& what,
                          int maxFrames) {
    for (int frames = 0; frames < maxFrames; ++frames) {
        if (done()) return;
        runFrame();
    }
    // One more check, for a condition that the last allowed frame made true.
    if (!done()) throw StepFailure("timed out waiting for " + what);
}

void GameDriver::runFrame(float seconds) {
    session_->world().runFrame(seconds);
    OnFrame.raise();
}

Grid* GameDriver::board() const {
    const auto* level = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    // The cast gives null both for no level and for a level of another kind.
    return level ? level->board() : nullptr;
}

}  // namespace host
