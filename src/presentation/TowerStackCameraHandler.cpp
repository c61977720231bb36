/*
 * Keeps the start, end and game cameras in step with a stage camera and switches between them
 * through animator triggers. PrepareGameCamera must run first: it records the stage camera, and
 * until then the per-frame update and the StageFit event find nothing to follow. Afterwards both
 * lead to follow, which re-places the start and end cameras at once and moves the game camera,
 * gliding if it is live. The tweening flag is shared by the start camera's glide, the follow glide
 * and the shake, so that following and shaking wait for or give way to a running move.
 */
#include "presentation/TowerStackCameraHandler.h"

#include "board/StageFit.h"
#include "platform/StateDrivenCamera.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "presentation/WarningLatch.h"

namespace Handlers {

const std::int32_t TowerStackCameraHandler::OnStart = platform::Animator::StringToHash("OnStart");
const std::int32_t TowerStackCameraHandler::OnEnd = platform::Animator::StringToHash("OnEnd");
const std::int32_t TowerStackCameraHandler::InGame = platform::Animator::StringToHash("InGame");

namespace {

constexpr float kGlideSeconds = 1.0f;
constexpr float kShakeSeconds = 0.1f;
constexpr float kShakeStrength = 0.6f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 40.0f;
constexpr float kReturnSeconds = 0.1f;
constexpr float kFollowSeconds = 0.45f;
// How much farther from the board than the in-game camera the start camera stands, as a share
// of the in-game camera's distance.
constexpr float kStartCameraBack = 0.12f;

// Compares with a tolerance, because a rotation that has gone through Euler angles and a tween may
// not come back bit for bit; an exact test could make follow start glide after glide toward a
// place already reached.
bool samePlace(const platform::Transform& a, platform::Vec3 position, platform::Quat rotation) {
    return platform::length(a.position() - position) < 1e-4f &&
           platform::angleBetween(a.rotation(), rotation) < 0.01f;
}

WarningLatch noAnimatorWarning;
WarningLatch noStartCameraWarning;
WarningLatch noEndCameraWarning;
WarningLatch noGameCameraWarning;

}  // namespace

// One director lives across scene loads. A later one, arriving with another scene, destroys its
// own object and does not subscribe, so Instance and the stage camera event stay with the first.
void TowerStackCameraHandler::onCreate() {
    platform::World& w = *world();
    w.markSurvivesLoads(object());
    TowerStackCameraHandler* registered = Instance.get();
    if (registered && registered != this) {
        w.destroy(object());
    } else {
        Instance = this;
        StageFit::OnCameraPlaced.add(this, &TowerStackCameraHandler::StageCameraMoved);
    }
    tweens = platform::Sequence::create(w);
}

void TowerStackCameraHandler::EnableStartCamera() {
    setTrigger(OnStart);
}
void TowerStackCameraHandler::EnableEndCamera() {
    setTrigger(OnEnd);
}
void TowerStackCameraHandler::EnableInGameCamera() {
    setTrigger(InGame);
}

void TowerStackCameraHandler::setTrigger(std::int32_t id) {
    if (platform::Animator* a = animator.get()) {
        a->setTrigger(id);
        return;
    }
    noAnimatorWarning.warn(*this, "The camera director \"" + object().name() +
                                      "\" has no animator: the live camera does not change");
}

void TowerStackCameraHandler::ChangeStartCameraPosition(const platform::Transform& newTransform) {
    platform::VirtualCamera* camera = startCam.get();
    if (!camera) {
        noStartCameraWarning.warn(
            *this, "The camera director \"" + object().name() + "\" has no start camera");
        return;
    }
    // Holds back follow and Shake until the glide ends. Only the rotation's completion clears the
    // flag, so the move must not be given a longer duration than the rotation.
    tweening = true;
    platform::SceneObject& o = camera->object();
    platform::tweens::move(o, newTransform.position(), kGlideSeconds, false)
        .setEase(platform::Ease::InOutQuad);
    platform::Handle<TowerStackCameraHandler> self(this);
    platform::tweens::rotate(o, newTransform.eulerAngles(), kGlideSeconds)
        .setEase(platform::Ease::InOutQuad)
        .onComplete([self] {
            if (TowerStackCameraHandler* director = self.get()) director->tweening = false;
        });
}

// Unlike the start camera's glide, this one leaves the tweening flag alone, so the game camera can
// still follow and shake meanwhile.
void TowerStackCameraHandler::ChangeEndCameraPosition(const platform::Transform& newTransform) {
    platform::VirtualCamera* camera = endCam.get();
    if (!camera) {
        noEndCameraWarning.warn(
            *this, "The camera director \"" + object().name() + "\" has no end camera");
        return;
    }
    platform::SceneObject& o = camera->object();
    platform::tweens::move(o, newTransform.position(), kGlideSeconds, false)
        .setEase(platform::Ease::InOutBounce);
    platform::tweens::rotate(o, newTransform.eulerAngles(), kGlideSeconds)
        .setEase(platform::Ease::InOutQuad);
}

// The lens is copied only here; follow copies position and rotation, so a later change of the
// stage camera's lens needs another call. Without a game camera nothing is recorded, and the start
// and end cameras are not placed either.
void TowerStackCameraHandler::PrepareGameCamera(const platform::VirtualCamera& camera) {
    platform::VirtualCamera* game = gameCamera.get();
    if (!game) {
        noGameCameraWarning.warn(
            *this, "The camera director \"" + object().name() + "\" has no game camera");
        return;
    }
    const platform::Transform& from = camera.transform();
    game->transform().setPosition(from.position());
    game->transform().setRotation(from.rotation());
    game->lens = camera.lens;
    gameCameraPosition = from.position();
    followed_ = &camera;
    placeViewCameras(from);
}

void TowerStackCameraHandler::placeViewCameras(const platform::Transform& stage) {
    stagePosition_ = stage.position();
    stageRotation_ = stage.rotation();
    // The end camera where the stage camera is: the board framed above the finish views.
    if (platform::VirtualCamera* end = endCam.get(); end && &end->transform() != &stage) {
        end->transform().setPosition(stagePosition_);
        end->transform().setRotation(stageRotation_);
    }
    platform::VirtualCamera* start = startCam.get();
    // The stage camera may itself be the start camera, and must then be left alone: each placement
    // would push it back, follow would take that for a stage move and push again, from 10 units to
    // 11.2, then 12.54 and so on.
    if (!start || &start->transform() == &stage) return;
    // Back along the line from the board, so that the board stays where it is on the screen.
    const platform::Transform* board = stage.parent();
    const platform::Vec3 centre = board ? board->position() : platform::Vec3{};
    // With the centre at the origin and the stage camera at (0, 10, -10), the start camera stands
    // at (0, 11.2, -11.2).
    start->transform().setPosition(centre + (stagePosition_ - centre) * (1.0f + kStartCameraBack));
    start->transform().setRotation(stageRotation_);
}

void TowerStackCameraHandler::onUpdate(float) {
    StageCameraMoved();
}

void TowerStackCameraHandler::StageCameraMoved() {
    if (const platform::VirtualCamera* stage = followed_.get()) follow(stage->transform());
}

void TowerStackCameraHandler::follow(const platform::Transform& stage) {
    const platform::Vec3 position = stage.position();
    const platform::Quat rotation = stage.rotation();
    // The start and end cameras are re-placed even while a tween holds the game camera back.
    if (!samePlace(stage, stagePosition_, stageRotation_)) placeViewCameras(stage);
    platform::VirtualCamera* game = gameCamera.get();
    // A stage move skipped because of a running tween is not lost: the next updates compare the
    // places again, and the glide starts once the flag is clear.
    if (!game || tweening || samePlace(game->transform(), position, rotation)) return;
    gameCameraPosition = position;
    platform::SceneObject& o = game->object();
    // A camera that is not live is not being watched, so it jumps to its place without a glide and
    // without taking the flag.
    if (platform::StateDrivenCamera::liveCameraIn(*world()) != game) {
        o.transform().setPosition(position);
        o.transform().setRotation(rotation);
        return;
    }
    tweening = true;
    platform::Handle<TowerStackCameraHandler> self(this);
    platform::tweens::move(o, position, kFollowSeconds, false).setEase(platform::Ease::InOutQuad);
    platform::tweens::rotate(o, rotation.eulerDegrees(), kFollowSeconds)
        .setEase(platform::Ease::InOutQuad)
        .onComplete([self] {
            if (TowerStackCameraHandler* director = self.get()) director->tweening = false;
        });
}

// A shake asked for during another camera move, or with reduced motion on, is dropped rather than
// queued.
void TowerStackCameraHandler::Shake() {
    if (tweening || world()->reducedMotion()) return;
    platform::VirtualCamera* game = gameCamera.get();
    if (!game) {
        noGameCameraWarning.warn(
            *this, "The camera director \"" + object().name() + "\" has no game camera");
        return;
    }
    tweening = true;
    platform::SceneObject& o = game->object();
    platform::Handle<TowerStackCameraHandler> self(this);
    if (!tweens) tweens = platform::Sequence::create(*o.world());
    tweens.append(platform::tweens::shakePosition(o, kShakeSeconds, kShakeStrength, kShakeVibrato,
                                                  kShakeRandomness, false, true));
    // Brings the camera back to its resting place after the shake. The flag stays set until this
    // step completes, so follow cannot start a competing move in between.
    tweens.append(platform::tweens::move(o, gameCameraPosition, kReturnSeconds, false)
                      .setEase(platform::Ease::InOutQuad)
                      .onComplete([self] {
                          if (TowerStackCameraHandler* director = self.get())
                              director->tweening = false;
                      }));
}

// Both arguments are ignored: a swipe moves no camera.
void TowerStackCameraHandler::PlayerFeedback(Direction /*swipe*/, float /*magnitude*/) {}

}  // namespace Handlers
