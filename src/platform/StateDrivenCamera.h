#pragma once

// Lets an animator choose the live virtual camera: each state of the animator's base
// layer names the camera that is live while the state is current. A host renders through
// StateDrivenCamera::liveCameraIn(world).
//
//   {"type": "StateDrivenCamera", "animator": {"ref": "director"},
//    "instructions": [{"state": "Start", "camera": {"ref": "startCam"}},
//                     {"state": "Game", "camera": {"ref": "gameCam"}}]}

#include <string>
#include <tuple>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/RecordCodec.h"
#include "platform/VirtualCamera.h"

namespace platform {

class World;

struct StateCamera {
    std::string state;
    Handle<VirtualCamera> camera;
};

template <>
struct FieldCodec<StateCamera> : RecordCodec<StateCamera> {
    static constexpr auto members = std::make_tuple(requiredMember("state", &StateCamera::state),
                                                    requiredMember("camera", &StateCamera::camera));
};

class StateDrivenCamera : public Component {
public:
    Handle<Animator> animator;
    std::vector<StateCamera> instructions;

    // The camera named for the animator's current state when that camera is active and
    // enabled; otherwise (no animator, an unlisted state, a camera switched off) the active and
    // enabled camera of highest priority among the listed ones, the first on a tie;
    // nullptr when there is none.
    VirtualCamera* liveCamera() const;

    // What a host renders through: the live camera of the first active StateDrivenCamera
    // that has one; else the active and enabled virtual camera of highest priority.
    static VirtualCamera* liveCameraIn(const World& world);
};

}  // namespace platform
