/*
 * Eases a view's shown share from its value at begin to the target through UiView::applyShare, and
 * does nothing once the view is gone.
 */
#include "platform/ui/UiViewTween.h"

#include "platform/SceneObject.h"
#include "platform/ui/UiView.h"

namespace platform {

UiViewTween::UiViewTween(TweenSystem& owner, UiView& view, float target, float length)
    : LeafTween(owner, length, &view.object()), view_(&view), to_(target) {}

bool UiViewTween::begin(SceneObject*) {
    UiView* view = view_.get();
    if (!view) return false;
    from_ = view->shown_;
    return true;
}

void UiViewTween::apply(SceneObject*, float progress) {
    if (UiView* view = view_.get()) view->applyShare(lerp(from_, to_, eased(progress)));
}

void UiViewTween::finish(SceneObject*) {
    // Lands on the exact target, without going through the easing.
    if (UiView* view = view_.get()) view->applyShare(to_);
}

}  // namespace platform
