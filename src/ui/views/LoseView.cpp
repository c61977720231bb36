/*
 * Attaches the start button's click on enable, detaches it on disable, and asks the game manager
 * to start a level when clicked; data updates are ignored.
 */
#include "ui/views/LoseView.h"

#include "level/GameManager.h"
#include "ui/views/ButtonClicks.h"

namespace Brevant::UI::Views {

void LoseView::UpdateUI(const Model::UIDataModel&) {}

void LoseView::onEnable() {
    View::onEnable();
    if (!attachClick(*this, startButton, &LoseView::OnClick_StartButton)) {
        throw missingButton(*this, "startButton");
    }
}

void LoseView::onDisable() {
    View::onDisable();
    detachClick(*this, startButton, &LoseView::OnClick_StartButton);
}

void LoseView::OnClick_StartButton() {
    ::Brevant::GameManager::GameManager::StartLevel();
}

}  // namespace Brevant::UI::Views
