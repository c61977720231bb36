#pragma once

// The tween behind a framework view's animations: runs the view's shown share from where
// it stands to 0 or 1.

#include "platform/Handle.h"
#include "platform/tween/LeafTween.h"

namespace platform {

class UiView;

class UiViewTween final : public LeafTween {
public:
    UiViewTween(TweenSystem& owner, UiView& view, float target, float length);

protected:
    bool begin(SceneObject* object) override;
    void apply(SceneObject* object, float progress) override;
    void finish(SceneObject* object) override;

private:
    Handle<UiView> view_;
    float from_ = 0.0f;
    float to_;
};

}  // namespace platform
