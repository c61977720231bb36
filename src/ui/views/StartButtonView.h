#pragma once

// A screen whose start button asks the game manager to start a level: what the button
// leads to (the ready level, or the next one after a finish) is the level manager's
// business. The tap-to-start, win and lose views are such screens.
//
// The start button is set in the template; a view without one fails its enable step with
// an error naming the field (after subscribing to data updates), and has nothing to detach.

#include "platform/Handle.h"
#include "platform/ui/UiButton.h"
#include "ui/views/View.h"

namespace Brevant::UI {
struct UiTypes;
}

namespace Brevant::UI::Views {

class StartButtonView : public View {
public:
    void UpdateUI(const Model::UIDataModel& data) override;
    void ShowAnimation() override {}
    void HideAnimation() override {}

    // The button set in the template, or nullptr.
    platform::UiButton* StartButton() const { return startButton.get(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend struct Brevant::UI::UiTypes;

    void OnClick_StartButton();

    platform::Handle<platform::UiButton> startButton;
};

}  // namespace Brevant::UI::Views
