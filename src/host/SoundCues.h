#pragma once

// Which game events make which sound: a host-side listener that turns what the game
// raises into sound effects, for any host's mixer.
//
//   landing      every landing that raises dust (BuildingMotion::DustRaised)
//   doubleStack  the "2x" notice of a double stack
//   notice       every other notice ("+100")
//   buttonTap    every click a UI button takes (UiSystem::onButtonClicked)
//
// Landings come in bursts (the floors of a tower settle a tenth of a second apart, a double
// stack's copies drop together): landings closer than kLandingSpacing in game time to the
// previous one play no sound of their own, so a burst stays a rhythm and not a roar.

#include <functional>

#include "audio/SoundEffect.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace platform {
class UiButton;
class World;
}  // namespace platform

class SoundCues : public platform::Trackable {
public:
    static constexpr double kLandingSpacing = 0.05;  // seconds of game time

    using Player = std::function<void(audio::SoundEffect)>;
    // Listens from construction to destruction; `play` is called on the game's thread.
    SoundCues(platform::World& world, Player play);
    ~SoundCues() override;
    SoundCues(const SoundCues&) = delete;
    SoundCues& operator=(const SoundCues&) = delete;

private:
    void onDust(platform::Vec3 position);
    void onNotice(platform::Vec3 position, const std::string& message);
    void onButton(platform::UiButton& button);

    platform::World* world_;
    Player play_;
    double lastLanding_ = -1.0;
};
