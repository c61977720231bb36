/*
 * Turns a key's request into a finger down and a finger up, both queued for finger 0. A tap lifts
 * where it landed; a stroke lifts elsewhere.
 */
#include "hostkit/PlayerGestures.h"

#include "platform/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"

namespace {
constexpr float kStrokePixels = 200.0f;
}

bool tapShownButton(platform::World& world) {
    for (const platform::UiButton* button : world.ui().buttons()) {
        const auto center = button->screenCenter();
        if (!button->acceptsTaps() || !center) continue;
        world.touch().queueFingerDown(0, *center);
        world.touch().queueFingerUp(0, *center);
        return true;
    }
    return false;
}

void strokeFromCentre(platform::World& world, platform::Vec2 direction) {
    const platform::Vec2 start = world.screen().size() * 0.5f;
    world.touch().queueFingerDown(0, start);
    // `direction` is not normalised: (0, 1) lifts 200 pixels higher, (0, 2) would lift 400 higher.
    world.touch().queueFingerUp(0, start + direction * kStrokePixels);
}
