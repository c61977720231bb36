#pragma once

// A loading screen. It does not take data: a data update that reaches it while it is
// enabled raises NotImplementedError to the code that published the data.

#include "ui/views/View.h"

namespace Brevant::UI::Views {

class DefaultLoadingView : public View {
public:
    void UpdateUI(const Model::UIDataModel& data) override;
    void ShowAnimation() override {}
    void HideAnimation() override {}
};

}  // namespace Brevant::UI::Views
