/*
 * Turns a click on the start button into a StartLevel call, with the handler attached on enable
 * and removed on disable. Data updates have no effect, and an unassigned button raises an error
 * naming the field.
 */
#include "ui/views/TapToStartView.h"

#include "level/GameManager.h"
#include "ui/views/ButtonClicks.h"

namespace Brevant::UI::Views {

void TapToStartView::UpdateUI(const Model::UIDataModel&) {}

void TapToStartView::onEnable() {
    View::onEnable();
    if (!attachClick(*this, startButton, &TapToStartView::OnClick_StartButton)) {
        throw missingButton(*this, "startButton");
    }
}

void TapToStartView::onDisable() {
    View::onDisable();
    detachClick(*this, startButton, &TapToStartView::OnClick_StartButton);
}

void TapToStartView::OnClick_StartButton() {
    ::Brevant::GameManager::GameManager::StartLevel();
}

}  // namespace Brevant::UI::Views
