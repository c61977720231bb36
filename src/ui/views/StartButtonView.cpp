/*
 * Ties a start button to the game manager's StartLevel for as long as the view is enabled, and
 * ignores data updates.
 */
#include "ui/views/StartButtonView.h"

#include "level/GameManager.h"
#include "ui/views/ButtonClicks.h"

namespace Brevant::UI::Views {

void StartButtonView::UpdateUI(const Model::UIDataModel&) {}

void StartButtonView::onEnable() {
    View::onEnable();
    // The base step has already subscribed the view to data updates when this throws.
    if (!attachClick(*this, startButton, &StartButtonView::OnClick_StartButton)) {
        throw missingButton(*this, "startButton");
    }
}

void StartButtonView::onDisable() {
    View::onDisable();
    // Does nothing when the button is empty or gone.
    detachClick(*this, startButton, &StartButtonView::OnClick_StartButton);
}

void StartButtonView::OnClick_StartButton() {
    ::Brevant::GameManager::GameManager::StartLevel();
}

}  // namespace Brevant::UI::Views
