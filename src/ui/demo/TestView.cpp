/*
 * Connects two buttons to a particle effect while the view is enabled: enabling attaches a click
 * handler to each, and disabling detaches the same pair.
 */
#include "ui/demo/TestView.h"

#include "ui/views/ButtonClicks.h"
#include "ui/views/NotImplementedError.h"

namespace Brevant::UI::Demo::Views {

using ::Brevant::UI::Views::attachClick;
using ::Brevant::UI::Views::detachClick;
using ::Brevant::UI::Views::missingButton;

void TestView::UpdateUI(const Model::UIDataModel&) {
    throw ::Brevant::UI::Views::NotImplementedError();
}

void TestView::onEnable() {
    View::onEnable();
    const bool play = attachClick(*this, playParticleButton, &TestView::OnClick_PlayViewParticle);
    const bool stop = attachClick(*this, stopParticleButton, &TestView::OnClick_StopViewParticle);
    // Thrown only after both attach attempts, so a missing play button does not keep the stop
    // button from working. When both are missing, the error names this one.
    if (!play) throw missingButton(*this, "playParticleButton");
    if (!stop) throw missingButton(*this, "stopParticleButton");
}

void TestView::onDisable() {
    View::onDisable();
    detachClick(*this, playParticleButton, &TestView::OnClick_PlayViewParticle);
    detachClick(*this, stopParticleButton, &TestView::OnClick_StopViewParticle);
}

void TestView::OnClick_PlayViewParticle() {
    // With no effect assigned, the click does nothing.
    if (platform::ParticleEffect* effect = idleParticleSystem.get()) effect->play();
}

void TestView::OnClick_StopViewParticle() {
    if (platform::ParticleEffect* effect = idleParticleSystem.get()) effect->stop();
}

}  // namespace Brevant::UI::Demo::Views
