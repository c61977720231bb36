/*
 * Chooses the virtual camera to render through, by animator state first and by priority as the
 * fallback. liveCameraIn takes the first camera that a StateDrivenCamera offers through
 * liveCamera, and weighs the world's virtual cameras against each other only when none offers one.
 */
#include "platform/StateDrivenCamera.h"

#include "platform/World.h"

namespace platform {

namespace {

bool usable(const VirtualCamera* camera) {
    return camera && camera->isActiveAndEnabled();
}

// Strictly higher priority replaces, so the first of equals stays.
void keepHighest(VirtualCamera*& best, VirtualCamera* candidate) {
    if (!usable(candidate)) return;
    if (!best || candidate->priority > best->priority) best = candidate;
}

}  // namespace

VirtualCamera* StateDrivenCamera::liveCamera() const {
    if (const Animator* a = animator.get()) {
        const std::string& state = a->currentStateName();
        for (const StateCamera& instruction : instructions) {
            if (instruction.state != state) continue;
            VirtualCamera* camera = instruction.camera.get();
            if (usable(camera)) return camera;
            // Only the first instruction for a state is tried by name. If its camera is unusable,
            // a second entry for that state competes by priority like the rest.
            break;
        }
    }
    VirtualCamera* best = nullptr;
    for (const StateCamera& instruction : instructions)
        keepHighest(best, instruction.camera.get());
    return best;
}

VirtualCamera* StateDrivenCamera::liveCameraIn(const World& world) {
    for (const StateDrivenCamera* director : world.findAll<StateDrivenCamera>()) {
        if (VirtualCamera* camera = director->liveCamera()) return camera;
    }
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : world.findAll<VirtualCamera>())
        keepHighest(best, camera);
    return best;
}

}  // namespace platform
