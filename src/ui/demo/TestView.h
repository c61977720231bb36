#pragma once

// A demonstration screen: two buttons play and stop an idle particle effect. It does not
// take data: a data update that reaches it while it is enabled raises NotImplementedError.
//
// A button left unassigned in the template fails the enable step with an error naming it,
// after the other button has been attached.

#include "platform/Handle.h"
#include "platform/ParticleEffect.h"
#include "platform/ui/UiButton.h"
#include "ui/views/View.h"

namespace Brevant::UI {
struct UiTypes;
}

namespace Brevant::UI::Demo::Views {

class TestView : public ::Brevant::UI::Views::View {
public:
    void UpdateUI(const Model::UIDataModel& data) override;
    void ShowAnimation() override {}
    void HideAnimation() override {}

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend struct Brevant::UI::UiTypes;

    void OnClick_PlayViewParticle();
    void OnClick_StopViewParticle();

    platform::Handle<platform::ParticleEffect> idleParticleSystem;
    platform::Handle<platform::UiButton> playParticleButton;
    platform::Handle<platform::UiButton> stopParticleButton;
};

}  // namespace Brevant::UI::Demo::Views
