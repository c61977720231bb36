#pragma once

// A tween of an integer that lives outside the scene: the start comes from a getter when
// the tween first advances, every advance writes the rounded value through a setter, and
// the end writes exactly the target. Getter and setter run inside the world's error
// boundary; a getter that fails stops the tween silently.

#include <cstdint>
#include <functional>

#include "platform/tween/LeafTween.h"

namespace platform {

class IntegerTween final : public LeafTween {
public:
    IntegerTween(TweenSystem& owner, std::function<std::int32_t()> getter,
                 std::function<void(std::int32_t)> setter, std::int32_t to, float length);

protected:
    bool begin(SceneObject* object) override;
    void apply(SceneObject* object, float progress) override;
    void finish(SceneObject* object) override;

private:
    void write(std::int32_t value);

    std::function<std::int32_t()> getter_;
    std::function<void(std::int32_t)> setter_;
    std::int32_t from_ = 0;
    std::int32_t to_;
};

}  // namespace platform
