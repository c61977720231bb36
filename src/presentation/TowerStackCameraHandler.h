#pragma once

// The camera director: three virtual cameras (start, end, in-game) and an animator whose
// triggers choose the live one; short shakes of the in-game camera when buildings land.
// One director per run; it survives scene loads and a later duplicate removes itself.
// The animator's content decides which camera each trigger makes live (see
// platform::StateDrivenCamera); the director only sets the triggers.

#include <cstdint>

#include "format/Direction.h"
#include "platform/Animator.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "platform/VirtualCamera.h"
#include "platform/tween/Tween.h"

namespace Handlers {

class TowerStackCameraHandler : public platform::Component {
public:
    static inline platform::Handle<TowerStackCameraHandler> Instance;

    // Identifiers of the animator triggers "OnStart", "OnEnd" and "InGame".
    static const std::int32_t OnStart;
    static const std::int32_t OnEnd;
    static const std::int32_t InGame;

    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::VirtualCamera> startCam;
    platform::Handle<platform::VirtualCamera> endCam;
    platform::Handle<platform::VirtualCamera> gameCamera;
    // The in-game camera's rest position; every shake returns the camera to it.
    platform::Vec3 gameCameraPosition{};
    // Every shake is appended to this one sequence, kept for the director's whole life.
    platform::Sequence tweens;
    // True while a shake or a glide of the start camera is in progress.
    bool tweening = false;

    platform::VirtualCamera* GameCamera() const { return gameCamera.get(); }

    void EnableStartCamera();
    void EnableEndCamera();
    void EnableInGameCamera();
    void ChangeStartCameraPosition(const platform::Transform& newTransform);
    void ChangeEndCameraPosition(const platform::Transform& newTransform);
    // Places the in-game camera where `camera` is and gives it the same lens; from then on
    // the in-game camera follows it (a glide while it is live, at once while it is not),
    // the start camera stands a little behind it and the end camera on it.
    void PrepareGameCamera(const platform::VirtualCamera& camera);
    // The followed camera has just moved: the others follow in the same frame, so that a
    // screen that nothing else animates is drawn once more, in its new framing.
    void StageCameraMoved();
    void Shake();
    // Kept for callers that report each swipe; it has no effect.
    void PlayerFeedback(Direction swipe, float magnitude);

protected:
    void onCreate() override;
    void onUpdate(float deltaTime) override;

private:
    void setTrigger(std::int32_t id);
    void follow(const platform::Transform& stage);
    // The start camera a little behind the stage camera and the end camera on it (a glide
    // of their own, ChangeStartCameraPosition and ChangeEndCameraPosition, holds until the
    // stage camera moves again).
    void placeViewCameras(const platform::Transform& stage);

    // The camera the in-game camera follows (the board's stage camera).
    platform::Handle<const platform::VirtualCamera> followed_;
    platform::Vec3 stagePosition_{};
    platform::Quat stageRotation_{};
};

}  // namespace Handlers
