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
    return *advanceIfChanged(world, viewport, true);
}

const SceneSnapshot* DrawState::advanceIfChanged(const platform::World& world, Viewport viewport,
                                                 bool force) {
    const platform::VirtualCamera* live = platform::StateDrivenCamera::liveCameraIn(world);
    // A camera that has just gone live must begin its blend: that takes a frame.
    const bool newCamera = !brain.follows(live);
    const auto camera = brain.update(live, world.time().time);
    trails_.record(world);
    SceneSnapshot next = collectScene(world, viewport, camera, &trails_);
    if (!force && !newCamera && lastDrawn_ && next == *lastDrawn_) return nullptr;
    lastDrawn_ = std::move(next);
    return &*lastDrawn_;
}

void DrawState::follow(const platform::World& world) {
    brain.update(platform::StateDrivenCamera::liveCameraIn(world), world.time().time);
    trails_.record(world);
}

}  // namespace render
