/*
 * Precomputes a random zigzag of offsets in the constructor and plays it back around the value
 * read at the start. Since the random draws happen at construction, playback takes none and
 * depends only on progress.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/tween/TransformTweens.h"

namespace platform {
namespace {

// A uniform height and a uniform angle around the vertical axis spread the directions evenly over
// the unit sphere.
Vec3 randomDirection(Random& random) {
    const float y = random.range(-1.0f, 1.0f);
    const float angle = random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float radius = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// `direction` turned by `degrees` about a random axis square to it.
Vec3 turned(Vec3 direction, float degrees, Random& random) {
    Vec3 axis = cross(direction, randomDirection(random));
    // A random direction almost parallel to this one gives a cross product near zero, which is no
    // usable axis. Up serves instead, or the x axis when the direction is itself nearly vertical.
    if (length(axis) < 1e-4f)
        axis = cross(direction, std::abs(direction.y) < 0.9f ? Vec3::up() : Vec3{1, 0, 0});
    return Quat::angleAxis(degrees, axis) * direction;
}

}  // namespace

ShakeTween::ShakeTween(TweenSystem& owner, SceneObject& target, Channel channel, float length,
                       const ShakeSettings& settings, Random& random)
    : LeafTween(owner, length, &target),
      channel_(channel),
      snapping_(settings.snapping && channel == Channel::LocalPosition) {
    const double wanted =
        std::round(static_cast<double>(settings.vibrato) * std::max(length, 0.0f));
    // Clamped while still a double, so a huge product cannot overflow the int. At least one shake
    // remains even for zero length.
    const int shakes = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(kMaxShakes)));
    excursions_.reserve(static_cast<std::size_t>(shakes));
    Vec3 direction = randomDirection(random);
    for (int i = 0; i < shakes; ++i) {
        // With 5 shakes the fading shares are 1, 0.8, 0.6, 0.4 and 0.2.
        const float share =
            settings.fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.0f;
        excursions_.push_back(direction * (settings.strength * share));
        direction =
            turned(-direction, random.range(-settings.randomness, settings.randomness), random);
    }
}

bool ShakeTween::begin(SceneObject* object) {
    rest_ = read(*object);
    return true;
}

void ShakeTween::apply(SceneObject* object, float progress) {
    const int shakes = shakeCount();
    // The path has one segment per excursion plus the one back to rest.
    const float along = eased(progress) * static_cast<float>(shakes + 1);
    // With 5 shakes there are 6 segments; eased progress 0.25 gives 1.5, halfway between the first
    // excursion and the second.
    const int segment = std::clamp(static_cast<int>(along), 0, shakes);
    const float within = std::clamp(along - static_cast<float>(segment), 0.0f, 1.0f);
    // Index 0 and the index past the last excursion both stand for rest, so the path starts and
    // ends with no offset.
    const auto at = [&](int index) {
        return index <= 0 || index > shakes ? Vec3{}
                                            : excursions_[static_cast<std::size_t>(index - 1)];
    };
    const Vec3 offset = lerp(at(segment), at(segment + 1), within);
    const Vec3 value = rest_ + offset;
    write(*object, snapping_ ? snapped(value) : value);
}

void ShakeTween::finish(SceneObject* object) {
    // The rest value goes back unrounded even with snapping, so the object does not drift.
    write(*object, rest_);
}

Vec3 ShakeTween::read(const SceneObject& object) const {
    return channel_ == Channel::LocalPosition ? object.transform().localPosition()
                                              : object.transform().localScale();
}

void ShakeTween::write(SceneObject& object, Vec3 value) const {
    if (channel_ == Channel::LocalPosition) {
        object.transform().setLocalPosition(value);
    } else {
        object.transform().setLocalScale(value);
    }
}

}  // namespace platform
