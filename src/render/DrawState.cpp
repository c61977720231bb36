#include "render/DrawState.h"

#include "platform/StateDrivenCamera.h"
#include "render/SceneCollector.h"

namespace render {

SceneSnapshot DrawState::preview(const platform::World& world, Viewport viewport) const {
    const auto camera =
        brain.peek(platform::StateDrivenCamera::liveCameraIn(world), world.time().time);
    return collectScene(world, viewport, camera, &trails_);
}

bool DrawState::differs(const platform::World& world, Viewport viewport) const {
    // A camera that has just gone live has not moved the view yet, but its blend must
    // begin: that takes a frame.
    if (!brain.follows(platform::StateDrivenCamera::liveCameraIn(world))) return true;
    return !lastDrawn_ || preview(world, viewport) != *lastDrawn_;
}

const SceneSnapshot& DrawState::advance(const platform::World& world, Viewport viewport) {
    const auto camera =
        brain.update(platform::StateDrivenCamera::liveCameraIn(world), world.time().time);
    trails_.record(world);
    lastDrawn_ = collectScene(world, viewport, camera, &trails_);
    return *lastDrawn_;
}

void DrawState::follow(const platform::World& world) {
    brain.update(platform::StateDrivenCamera::liveCameraIn(world), world.time().time);
    trails_.record(world);
}

}  // namespace render
