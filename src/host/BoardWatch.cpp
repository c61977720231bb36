/*
 * Runs what depends on the played board in a fixed order after each frame: the search goes first,
 * so that the hint and the dead-end watch see this frame's verdict. The call comes from the host
 * directly or from a followed driver's OnFrame.
 */
#include "host/BoardWatch.h"

#include "host/GameDriver.h"
#include "host/PlayerAction.h"
#include "level/LevelManager.h"
#include "platform/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "stacking/TowerStackingLevel.h"

namespace host {

using Brevant::GameManager::Level::LevelManager;

// The hint and the dead-end watch are built on search_, so it must stay declared before them.
BoardWatch::BoardWatch(platform::World& world, platform::ContentLibrary& content, SearchPace pace,
                       std::function<void()> tryAgain)
    : world_(&world),
      search_(pace),
      hint_(world, content, search_),
      deadEnd_(world, search_, std::move(tryAgain)),
      standing_(world) {}

BoardWatch::~BoardWatch() {
    // The driver outlives this object and would otherwise keep calling into it.
    if (driver_) driver_->OnFrame.remove(this, &BoardWatch::onDriverFrame);
}

bool BoardWatch::afterFrame() {
    const bool searched = search_.update();
    hint_.update();
    deadEnd_.update();
    standing_.update();
    showUndoState();
    return searched;
}

void BoardWatch::showUndoState() {
    // Without a current level, or with one of another type, the cast gives null and undo is
    // disabled.
    const auto* level = dynamic_cast<const TowerStackingLevel*>(LevelManager::CurrentLevel());
    const LevelManager* manager = LevelManager::Instance();
    const bool canUndo = level && manager && manager->LevelStarted() && level->CanUndo();
    for (platform::UiButton* button : world_->ui().buttons()) {
        if (button->action == nameOf(PlayerAction::Undo)) button->interactable = canUndo;
    }
}

void BoardWatch::follow(GameDriver& driver) {
    // Removing first means that following the same driver twice still gives one call per frame.
    if (driver_) driver_->OnFrame.remove(this, &BoardWatch::onDriverFrame);
    driver_ = &driver;
    driver.OnFrame.add(this, &BoardWatch::onDriverFrame);
}

}  // namespace host
