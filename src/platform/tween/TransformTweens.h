#pragma once

// Tweens of a scene object's placement: world position, world height, hops, world
// rotation and local scale. Each reads its start when it first advances.

#include "platform/Math.h"
#include "platform/tween/LeafTween.h"

namespace platform {

class MoveTween final : public LeafTween {
public:
    MoveTween(TweenSystem& owner, SceneObject& target, Vec3 to, float length, bool snapping);

protected:
    bool begin(SceneObject* object) override;
    void apply(SceneObject* object, float progress) override;
    void finish(SceneObject* object) override;

private:
    Vec3 from_{};
    Vec3 to_;
    bool snapping_;
};

class MoveYTween final : public LeafTween {
public:
    MoveYTween(TweenSystem& owner, SceneObject& target, float toY, float length, bool snapping);

protected:
    bool begin(SceneObject* object) override;
    void apply(SceneObject* object, float progress) override;
    void finish(SceneObject* object) override;

private:
    void write(SceneObject& object, float y) const;

    float fromY_ = 0.0f;
    float toY_;
    bool snapping_;
};

class JumpTween final : public LeafTween {
public:
    JumpTween(TweenSystem& owner, SceneObject& target, Vec3 to, float power, int count,
              float length, bool snapping);

protected:
    bool begin(SceneObject* object) override;
    void apply(SceneObject* object, float progress) override;
    void finish(SceneObject* object) override;

private:
    Vec3 from_{};
    Vec3 to_;
    float power_;
    int count_;
    bool snapping_;
};

class RotateTween final : public LeafTween {
public:
    RotateTween(TweenSystem& owner, SceneObject& target, Vec3 eulerDegrees, float length);

protected:
    bool begin(SceneObject* object) override;
    void apply(SceneObject* object, float progress) override;
    void finish(SceneObject* object) override;

private:
    Quat from_{};
    Quat to_;
    // The arc from the start to the end the short way, measured once at the start.
    Quat arcEnd_{};
    float arc_ = 0.0f;
    float inverseSinArc_ = 0.0f;
};

class ScaleTween final : public LeafTween {
public:
    ScaleTween(TweenSystem& owner, SceneObject& target, Vec3 to, float length);

protected:
    bool begin(SceneObject* object) override;
    void apply(SceneObject* object, float progress) override;
    void finish(SceneObject* object) override;

private:
    Vec3 from_{};
    Vec3 to_;
};

// Whole units, for tweens with snapping.
Vec3 snapped(Vec3 v);

}  // namespace platform
