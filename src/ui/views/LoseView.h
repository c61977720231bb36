#pragma once

// The screen of a lost level: its start button asks the game manager for the next start,
// which plays the level again.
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

class LoseView : public View {
public:
    void UpdateUI(const Model::UIDataModel& data) override;
    void ShowAnimation() override {}
    void HideAnimation() override {}

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend struct Brevant::UI::UiTypes;

    void OnClick_StartButton();

    platform::Handle<platform::UiButton> startButton;
};

}  // namespace Brevant::UI::Views
