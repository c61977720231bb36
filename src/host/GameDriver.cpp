#include "host/GameDriver.h"

#include "host/Input.h"
#include "host/Rest.h"
#include "level/LevelManager.h"
#include "level/TowerStackingLevel.h"
#include "platform/ShortestDecimal.h"
#include "platform/ui/UiButton.h"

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
    const int readiesBefore = readies_;
    boot(std::move(onlyLevel));
    runUntil([&] { return readies_ > readiesBefore; }, "the first level to be ready");
}

void GameDriver::tapShownButton() {
    platform::World& world = session_->world();
    platform::UiButton* button = host::tapShownButton(world);
    if (!button) throw StepFailure("no button takes taps");
    OnTap.raise(*button);
    world.runFrame(kFrameSeconds);
}

void GameDriver::tapStart() {
    const int startsBefore = starts_;
    tapShownButton();
    runUntil([&] { return starts_ > startsBefore; }, "the level to start");
}

void GameDriver::playSwipe(Direction direction) {
    platform::World& world = session_->world();
    runUntil(readyForSwipe, "the board to come to rest");
    OnSwipe.raise(direction);
    world.touch().queueFingerDown(0, strokeStart(world));
    world.runFrame(kFrameSeconds);
    world.touch().queueFingerUp(0, strokeEnd(world, direction));
    world.runFrame(kFrameSeconds);
}

void GameDriver::runToRest() {
    platform::World& world = session_->world();
    runUntil([&world] { return atRest(world); }, "the board to come to rest after the last swipe");
}

void GameDriver::runUntilTime(double seconds) {
    const platform::World& world = session_->world();
    runUntil(
        [&world, seconds] { return world.time().time >= seconds; },
        "the game clock to reach " + platform::shortestDecimal(static_cast<float>(seconds)) + " s");
}

void GameDriver::runUntil(const std::function<bool()>& done, const std::string& what) {
    if (!session_->world().runUntil(done, kFrameSeconds, kMaxWaitFrames))
        throw StepFailure("timed out waiting for " + what);
}

Grid* GameDriver::board() const {
    const auto* level = dynamic_cast<TowerStackingLevel*>(LevelManager::CurrentLevel());
    return level ? level->board() : nullptr;
}

}  // namespace host
