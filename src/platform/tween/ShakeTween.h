#pragma once

// A shake of an object's local position or local scale around the value it has when the
// shake starts. The path is a chain of excursions drawn when the shake is made: each one
// heads roughly opposite to the one before, turned by up to `randomness` degrees, and the
// last segment leads back to rest, where the shake ends exactly.

#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/tween/LeafTween.h"

namespace platform {

struct ShakeSettings {
    float strength = 1.0f;
    int vibrato = 10;          // shakes per second
    float randomness = 90.0f;  // degrees, 0..180
    bool snapping = false;
    bool fadeOut = true;
};

class ShakeTween final : public LeafTween {
public:
    enum class Channel { LocalPosition, LocalScale };

    // A very long shake spaces its shakes out rather than storing more than this many.
    static constexpr int kMaxShakes = 10000;

    ShakeTween(TweenSystem& owner, SceneObject& target, Channel channel, float length,
               const ShakeSettings& settings, Random& random);

    int shakeCount() const { return static_cast<int>(excursions_.size()); }

protected:
    bool begin(SceneObject* object) override;
    void apply(SceneObject* object, float progress) override;
    void finish(SceneObject* object) override;

private:
    Vec3 read(const SceneObject& object) const;
    void write(SceneObject& object, Vec3 value) const;

    Channel channel_;
    bool snapping_;
    std::vector<Vec3> excursions_;  // offsets from rest; the path ends back at rest
    Vec3 rest_{};
};

}  // namespace platform
