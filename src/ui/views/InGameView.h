#pragma once

// The overlay shown while a level is played. It has no buttons; the score label stands on
// the master canvas, outside every view.

#include "ui/views/View.h"

namespace Brevant::UI::Views {

class InGameView : public View {
public:
    void UpdateUI(const Model::UIDataModel& data) override;
    void ShowAnimation() override {}
    void HideAnimation() override {}

private:
    // Declared for symmetry with the other views; no button is wired to it.
    void OnClick_StartButton() {}
};

}  // namespace Brevant::UI::Views
