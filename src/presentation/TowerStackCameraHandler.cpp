#include "presentation/TowerStackCameraHandler.h"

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

WarningLatch noAnimatorWarning;
WarningLatch noStartCameraWarning;
WarningLatch noEndCameraWarning;
WarningLatch noGameCameraWarning;

}  // namespace

void TowerStackCameraHandler::onCreate() {
    platform::World& w = *world();
    w.markSurvivesLoads(object());
    TowerStackCameraHandler* registered = Instance.get();
    if (registered && registered != this) {
        w.destroy(object());
    } else {
        Instance = this;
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
}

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
    tweens.append(platform::tweens::move(o, gameCameraPosition, kReturnSeconds, false)
                      .setEase(platform::Ease::InOutQuad)
                      .onComplete([self] {
                          if (TowerStackCameraHandler* director = self.get())
                              director->tweening = false;
                      }));
}

void TowerStackCameraHandler::PlayerFeedback(platform::Vec2 /*direction*/, float /*magnitude*/) {}

}  // namespace Handlers
