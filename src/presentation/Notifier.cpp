/*
 * Raises Notified, spawns a notice from a template in GlobalValues, then adds the message's points
 * to the Score found in the same world. Showing and scoring are independent: without a template
 * the points still count, and without a Score the notice still appears. The message text decides
 * both look and points through rules::noticeOf, so text it does not recognise is shown but scores
 * nothing. Once spawned, a notice is left to its tween sequence, which destroys it at the end.
 */
#include "presentation/Notifier.h"

#include <optional>

#include "board/GlobalValues.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/World.h"
#include "platform/tween/Tween.h"
#include "presentation/Score.h"
#include "presentation/TowerStackCameraHandler.h"
#include "presentation/WarningLatch.h"
#include "rules/Notices.h"

namespace {

constexpr float kPopSeconds = 0.15f;
constexpr float kDriftSeconds = 2.0f;
constexpr float kShrinkSeconds = 1.0f;
constexpr platform::Vec3 kDrift{0.0f, 10.0f, 0.0f};
// The notice's up hint when it turns to the camera: the world's forward axis.
constexpr platform::Vec3 kFacingUpHint{0.0f, 0.0f, 1.0f};

WarningLatch noTemplateWarning;
WarningLatch noLabelWarning;
WarningLatch noDirectorWarning;
WarningLatch noScoreWarning;

void showNotice(platform::World& world, const GlobalValues& values, platform::Vec3 position,
                const std::string& message) {
    if (!values.notifier) {
        noTemplateWarning.warn(values,
                               "GlobalValues has no notifier template: notices are not shown");
        return;
    }
    // A doubling takes its own template when one is set and the common one otherwise. The common
    // one is required either way: the return above comes first, so doubleNotifier alone shows
    // nothing.
    const bool doubles = rules::noticeOf(message) == rules::Notice::Double;
    const platform::Prefab<>& look =
        doubles && values.doubleNotifier ? values.doubleNotifier : values.notifier;
    platform::SceneObject& notice =
        world.instantiate(look.root(), position, platform::Quat::identity());

    const auto* director = Handlers::TowerStackCameraHandler::Instance.get();
    if (const platform::VirtualCamera* camera = director ? director->GameCamera() : nullptr) {
        notice.transform().lookAt(camera->transform().position(), kFacingUpHint);
    } else {
        noDirectorWarning.warn(
            values, "No camera director with a game camera: notices do not face the camera");
    }
    // Hidden at zero scale until the first tween grows it to full size.
    notice.transform().setLocalScale(platform::Vec3::zero());

    platform::TextLabel* label = notice.childCount() > 0
                                     ? notice.child(0).getComponentInChildren<platform::TextLabel>()
                                     : nullptr;
    if (label) {
        label->text = message;
    } else {
        noLabelWarning.warn(values,
                            "The notifier template \"" + look.get()->name() +
                                "\" has no TextLabel on its first child: notices show no text");
    }

    // The shrink is joined to the drift, not appended, so both start after the pop: the notice has
    // vanished at 0.15 + 1.0 = 1.15 seconds, but its object lives until the drift ends at 2.15.
    // The handle covers a notice destroyed earlier by something else.
    platform::Handle<platform::SceneObject> noticeRef(notice);
    platform::Sequence::create(world)
        .append(platform::tweens::scale(notice, platform::Vec3::one(), kPopSeconds)
                    .setEase(platform::Ease::InOutBounce))
        .append(platform::tweens::move(notice, position + kDrift, kDriftSeconds)
                    .setEase(platform::Ease::Linear))
        .join(platform::tweens::scale(notice, platform::Vec3::zero(), kShrinkSeconds)
                  .setEase(platform::Ease::InOutQuad))
        .onComplete([noticeRef] {
            if (platform::SceneObject* o = noticeRef.get()) o->world()->destroy(*o);
        });
}

}  // namespace

void Notifier::Notify(platform::Vec3 position, const std::string& message) {
    Notify(platform::World::current(), position, message);
}

void Notifier::Notify(platform::World& world, platform::Vec3 position, const std::string& message) {
    Notified.raise(position, message);
    const GlobalValues& values = GlobalValues::Instance();
    showNotice(world, values, position, message);

    // The message moves the score: the notice it stands for says by how much.
    const std::optional<rules::Notice> notice = rules::noticeOf(message);
    if (!notice) return;
    Score* score = world.findFirst<Score>();
    if (!score) {
        noScoreWarning.warn(values, "No active Score in the loaded scenes: notices add no points");
        return;
    }
    if (*notice == rules::Notice::Plus100) platform::Log::info("Add 100 points");
    // The points are worked out from the score as it stands before the addition, since what a
    // doubling is worth depends on it.
    score->AddValue(rules::pointsOf(*notice, score->scoreValue));
}
