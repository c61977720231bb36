#pragma once

// Plays the particle effect on its object each time the views on and above it come into
// sight, and stops it when one of them hides: a celebration on a card (confetti on a win
// view) starts when the card shows, not when the card is made, hidden, together with the
// level. Give the effect `"playOnStart": false`.
//
//   {"type": "ParticleEffect", "playOnStart": false, "duration": 1.6, ...},
//   {"type": "PlayWhenShown"}
//
// A view that is made visible and hidden at once (as views wait off screen) plays nothing;
// one that is visible from the start and never hides plays nothing either.

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/UiView.h"

namespace platform {

class PlayWhenShown : public Component {
protected:
    void onEnable() override;
    void onDisable() override;

private:
    void onVisibility(ViewVisibility visibility);

    std::vector<Handle<UiView>> views_;
    bool playedSinceShown_ = false;
};

}  // namespace platform
