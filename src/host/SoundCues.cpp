/*
 * Subscribes to dust, notices and button clicks for the object's lifetime, so the world must
 * outlive it, and passes the matching sound effect to play_, thinning out landings by game time.
 */
#include "host/SoundCues.h"

#include "platform/World.h"
#include "platform/ui/UiSystem.h"
#include "presentation/BuildingMotion.h"
#include "presentation/Notifier.h"

SoundCues::SoundCues(platform::World& world, Player play) : world_(&world), play_(std::move(play)) {
    BuildingMotion::DustRaised.add(this, &SoundCues::onDust);
    Notifier::Notified.add(this, &SoundCues::onNotice);
    world.ui().onButtonClicked.add(this, &SoundCues::onButton);
}

SoundCues::~SoundCues() {
    BuildingMotion::DustRaised.remove(this, &SoundCues::onDust);
    Notifier::Notified.remove(this, &SoundCues::onNotice);
    world_->ui().onButtonClicked.remove(this, &SoundCues::onButton);
}

// Only a landing that sounds moves lastLanding_: with landings at 1.00, 1.03 and 1.06 s the second
// is silent and the third plays, 0.06 s after the first. A negative value means none has sounded
// yet.
void SoundCues::onDust(platform::Vec3) {
    const double now = world_->time().time;
    if (lastLanding_ >= 0.0 && now - lastLanding_ < kLandingSpacing) return;
    lastLanding_ = now;
    play_(audio::SoundEffect::Landing);
}

void SoundCues::onNotice(platform::Vec3, const std::string& message) {
    play_(message == "2x" ? audio::SoundEffect::DoubleStack : audio::SoundEffect::Notice);
}

void SoundCues::onButton(platform::UiButton&) {
    play_(audio::SoundEffect::ButtonTap);
}
