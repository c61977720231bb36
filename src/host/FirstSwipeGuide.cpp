/*
 * Keeps the hint arrow on the level numbered 0 while its swipe count is 0, and destroys it once
 * either no longer holds.
 */
#include "host/FirstSwipeGuide.h"

#include "board/Grid.h"
#include "host/BoardSearch.h"
#include "host/HintArrow.h"
#include "host/LevelStanding.h"
#include "host/LivePosition.h"
#include "host/Rest.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "stacking/TowerStackingLevel.h"

namespace host {

FirstSwipeGuide::FirstSwipeGuide(platform::World& world, const BoardSearch& search,
                                 platform::Prefab<> arrowLook)
    : world_(&world), search_(&search), look_(std::move(arrowLook)) {}

void FirstSwipeGuide::update() {
    const TowerStackingLevel* level = currentStackingLevel();
    Grid* board = playedBoard();
    const bool guiding = level && board && level->LevelNumber() == 0 && level->Swipes() == 0;
    if (!guiding) {
        if (platform::SceneObject* arrow = arrow_.get()) world_->destroy(*arrow);
        arrow_ = {};
        return;
    }
    // When the arrow's handle is empty again, a later frame passes this line and shows a new one,
    // which makes the guide repeat.
    if (arrow_ || !look_ || !readyForSwipe()) return;  // showing, or a swipe waits to run
    const auto& verdict = search_->verdict();
    // Only a verdict of kind Swipe has a direction to point in, and it must belong to the board
    // now played.
    if (!verdict || verdict->kind != BoardVerdict::Kind::Swipe || search_->board() != board) return;
    arrow_ = &showHintArrow(
        *world_, look_,
        placeHintArrow(*board, verdict->direction, viewForwardOver(*world_, *board)), kShowSeconds);
}

}  // namespace host
