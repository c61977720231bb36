/*
 * Plays the game by queueing finger events, always as finger 0 and always a down followed by its
 * up, so one call leaves no finger held. Nothing happens in the game until the world's next frame
 * delivers them.
 */
#include "host/Input.h"

#include <optional>

#include "platform/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"

namespace host {

platform::UiButton* shownButton(platform::World& world) {
    for (platform::UiButton* button : world.ui().buttons()) {
        if (button->action.empty() && button->acceptsTaps() && button->screenCenter())
            return button;
    }
    return nullptr;
}

platform::UiButton* tapShownButton(platform::World& world) {
    platform::UiButton* button = shownButton(world);
    if (!button) return nullptr;
    // The centre has a value here, since shownButton() passes over buttons without one.
    const platform::Vec2 center = *button->screenCenter();
    world.touch().queueFingerDown(0, center);
    world.touch().queueFingerUp(0, center);
    return button;
}

platform::Vec2 strokeStart(const platform::World& world) {
    return world.screen().size() * 0.5f;
}

platform::Vec2 strokeEnd(const platform::World& world, Direction direction) {
    // The length is in pixels, whatever the window's size.
    return strokeStart(world) + screenVector(direction) * kStrokePixels;
}

void queueSwipe(platform::World& world, Direction direction) {
    world.touch().queueFingerDown(0, strokeStart(world));
    world.touch().queueFingerUp(0, strokeEnd(world, direction));
}

}  // namespace host
