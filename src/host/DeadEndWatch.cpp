/*
 * Puts the fail view over a level that is still running once the search finds no ending for the
 * played board, and takes it down again. update() polls every frame and hands the board to show(),
 * which records it in board_; from then on update() only watches for another board to take its
 * place. An undo ends the showing through leave(), a tap on the start button through onTryAgain(),
 * and a new board through forget() alone. All three clear the same handles, so a later verdict can
 * show the view again.
 */
#include "host/DeadEndWatch.h"

#include "board/Grid.h"
#include "host/BoardSearch.h"
#include "host/LivePosition.h"
#include "host/Rest.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/ui/UiButton.h"
#include "stacking/TowerStackingLevel.h"
#include "ui/extension/UIHelper.h"
#include "ui/views/LoseView.h"

namespace host {
namespace {

using Brevant::UI::Extension::GameManager::UIHelper;

constexpr const char* kReasonLabel = "Reason";

}  // namespace

DeadEndWatch::DeadEndWatch(platform::World& world, const BoardSearch& search,
                           std::function<void()> tryAgain)
    : world_(&world), search_(&search), tryAgain_(std::move(tryAgain)) {
    TowerStackingLevel::OnUndo.add(this, &DeadEndWatch::onUndo);
}

DeadEndWatch::~DeadEndWatch() {
    TowerStackingLevel::OnUndo.remove(this, &DeadEndWatch::onUndo);
    if (platform::UiButton* button = tryAgainButton_.get())
        button->onClick.remove(this, &DeadEndWatch::onTryAgain);
}

void DeadEndWatch::update() {
    Grid* played = playedBoard();
    if (board_.live()) {
        // A new board (a retry, the next level) or the board's end: the level flow shows its
        // own views from here.
        if (played != board_.get()) forget();
        return;
    }
    // A verdict counts only if the search reached it on this very board; until then, and while a
    // swipe cannot be taken, the frame passes and the next one asks again.
    const auto& verdict = search_->verdict();
    if (!played || search_->board() != played || !verdict ||
        verdict->kind != BoardVerdict::Kind::NoEnding || !readyForSwipe())
        return;
    show(*played);
}

void DeadEndWatch::show(Grid& board) {
    auto* helper = world_->findFirst<UIHelper>();
    Brevant::UI::Views::View* view = helper ? helper->FailView() : nullptr;
    if (!view) {
        platform::Log::warning("A dead end cannot be shown: the level has no fail view");
        board_ = &board;  // said once for this board
        return;
    }
    auto* lose = dynamic_cast<Brevant::UI::Views::LoseView*>(view);
    platform::UiButton* button = lose ? lose->StartButton() : nullptr;
    // Recorded before the button is checked, so that a view without one is warned about once and
    // not on every frame.
    board_ = &board;
    if (!button) {
        platform::Log::warning("A dead end cannot be shown: the fail view has no start button");
        return;
    }
    helper->ShowFail();
    button->onClick.add(this, &DeadEndWatch::onTryAgain);
    tryAgainButton_ = button;
    platform::SceneObject* reasonObject = view->object().findInTree(kReasonLabel);
    // The label is optional: without it the view still shows, and OnShown is still raised.
    if (auto* reason = reasonObject ? reasonObject->getComponent<platform::TextLabel>() : nullptr) {
        reason->text = kReason;
        reason_ = reason;
    }
    OnShown.raise();
}

void DeadEndWatch::leave() {
    if (auto* helper = world_->findFirst<UIHelper>()) helper->ShowInGame();
    forget();
}

void DeadEndWatch::forget() {
    if (platform::UiButton* button = tryAgainButton_.get())
        button->onClick.remove(this, &DeadEndWatch::onTryAgain);
    if (platform::TextLabel* reason = reason_.get()) reason->text.clear();
    tryAgainButton_ = {};
    reason_ = {};
    board_ = {};
}

void DeadEndWatch::onUndo() {
    // Without this check an undo in ordinary play would ask for the in-game view although no dead
    // end is showing.
    if (shown()) leave();
}

void DeadEndWatch::onTryAgain() {
    // The view's own click asks for a start, which a running level ignores: the level is
    // played again from here.
    forget();
    // Called after forget(), so that no listener or handle of this showing is left when the level
    // is played again.
    if (tryAgain_) tryAgain_();
}

}  // namespace host
