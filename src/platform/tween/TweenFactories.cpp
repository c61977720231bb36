/*
 * Builds each kind of tween after checking its arguments. The factories check the duration, find
 * the TweenSystem through the target's world or the given one, and let start() construct the core,
 * register it and wrap it in a handle. Input that fails these checks throws std::invalid_argument
 * before a core is made, so such a call leaves nothing registered. Both shakes share shake(),
 * which also validates their settings and supplies the system's random stream.
 */
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/World.h"
#include "platform/tween/IntegerTween.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace platform::tweens {
namespace {

// Only NaN and the infinities are refused; zero and negative durations pass.
void checkDuration(float duration, const char* kind) {
    if (!std::isfinite(duration)) {
        throw std::invalid_argument(std::string("the duration of a ") + kind +
                                    " tween must be a finite number of seconds");
    }
}

// The world is read once, here, so the tween is registered with the world the object is in at
// creation.
TweenSystem& systemOf(SceneObject& target, const char* kind) {
    World* world = target.world();
    if (!world) {
        throw std::invalid_argument(std::string("cannot start a ") + kind + " tween on " +
                                    target.name() + ": the object is not in a world");
    }
    return world->tweens();
}

template <class Core, class... Args>
Tween start(TweenSystem& system, Args&&... args) {
    auto core = std::make_shared<Core>(system, std::forward<Args>(args)...);
    // The system stores its own owning pointer through shared_from_this(), which needs the core to
    // be in a shared_ptr already and keeps the tween running when the caller drops the handle.
    system.adopt(*core);
    return Tween(std::move(core));
}

Tween shake(SceneObject& target, ShakeTween::Channel channel, float duration,
            const ShakeSettings& settings, const char* kind) {
    checkDuration(duration, kind);
    if (settings.vibrato < 0)
        throw std::invalid_argument(std::string("the vibrato of a ") + kind +
                                    " cannot be negative");
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well; 0
    // and 180 themselves pass.
    if (!(settings.randomness >= 0.0f && settings.randomness <= 180.0f)) {
        throw std::invalid_argument(std::string("the randomness of a ") + kind +
                                    " must lie between 0 and 180 degrees");
    }
    if (!std::isfinite(settings.strength)) {
        throw std::invalid_argument(std::string("the strength of a ") + kind +
                                    " must be a finite number");
    }
    TweenSystem& system = systemOf(target, kind);
    return start<ShakeTween>(system, target, channel, duration, settings, system.random());
}

}  // namespace

Tween move(SceneObject& target, Vec3 to, float duration, bool snapping) {
    checkDuration(duration, "move");
    return start<MoveTween>(systemOf(target, "move"), target, to, duration, snapping);
}

Tween moveY(SceneObject& target, float toY, float duration, bool snapping) {
    checkDuration(duration, "height");
    return start<MoveYTween>(systemOf(target, "height"), target, toY, duration, snapping);
}

Tween jump(SceneObject& target, Vec3 to, float power, int count, float duration, bool snapping) {
    checkDuration(duration, "jump");
    if (count < 1) throw std::invalid_argument("a jump tween needs at least one hop");
    return start<JumpTween>(systemOf(target, "jump"), target, to, power, count, duration, snapping);
}

Tween rotate(SceneObject& target, Vec3 eulerDegrees, float duration) {
    checkDuration(duration, "rotation");
    return start<RotateTween>(systemOf(target, "rotation"), target, eulerDegrees, duration);
}

Tween scale(SceneObject& target, Vec3 to, float duration) {
    checkDuration(duration, "scale");
    return start<ScaleTween>(systemOf(target, "scale"), target, to, duration);
}

Tween shakePosition(SceneObject& target, float duration, float strength, int vibrato,
                    float randomness, bool snapping, bool fadeOut) {
    return shake(target, ShakeTween::Channel::LocalPosition, duration,
                 {strength, vibrato, randomness, snapping, fadeOut}, "position shake");
}

Tween shakeScale(SceneObject& target, float duration, float strength, int vibrato, float randomness,
                 bool fadeOut) {
    // The fixed false takes the place of snapping, which scale shakes do not offer.
    return shake(target, ShakeTween::Channel::LocalScale, duration,
                 {strength, vibrato, randomness, false, fadeOut}, "scale shake");
}

Tween integer(World& world, std::function<std::int32_t()> getter,
              std::function<void(std::int32_t)> setter, std::int32_t to, float duration) {
    checkDuration(duration, "integer");
    // An empty std::function would throw std::bad_function_call when called, so it is refused at
    // creation rather than during a frame.
    if (!getter || !setter)
        throw std::invalid_argument("an integer tween needs both a getter and a setter");
    return start<IntegerTween>(world.tweens(), std::move(getter), std::move(setter), to, duration);
}

}  // namespace platform::tweens
