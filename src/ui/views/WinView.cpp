/*
 * Starts a level through the game manager when the start button is clicked, listening only between
 * enable and disable; model updates change nothing on it.
 */
#include "ui/views/WinView.h"

#include "level/GameManager.h"
#include "ui/views/ButtonClicks.h"

namespace Brevant::UI::Views {

void WinView::UpdateUI(const Model::UIDataModel&) {}

void WinView::onEnable() {
    View::onEnable();
    if (!attachClick(*this, startButton, &WinView::OnClick_StartButton)) {
        throw missingButton(*this, "startButton");
    }
}

void WinView::onDisable() {
    View::onDisable();
    detachClick(*this, startButton, &WinView::OnClick_StartButton);
}

void WinView::OnClick_StartButton() {
    ::Brevant::GameManager::GameManager::StartLevel();
}

}  // namespace Brevant::UI::Views
