/*
 * Turns show and hide requests into one number, the shown share, from which alpha, slide offset
 * and scale follow. A request either settles at once or starts a UiViewTween, which feeds
 * applyShare as it runs and sets the final visibility on completion. Placement is written relative
 * to rest values captured before the first movement. Visibility changes pass through
 * setVisibility, which raises the view's own event, then the world's.
 */
#include "platform/ui/UiView.h"

#include <cmath>
#include <memory>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiViewTween.h"

namespace platform {
namespace {

// The offset from rest to the hidden end, with y pointing up: a span of 1080 by 1920 gives {0,
// 1920} for Top and {0, -1920} for Bottom.
Vec2 edgeVector(ScreenEdge edge, Vec2 span) {
    switch (edge) {
        case ScreenEdge::Left:
            return {-span.x, 0.0f};
        case ScreenEdge::Right:
            return {span.x, 0.0f};
        case ScreenEdge::Top:
            return {0.0f, span.y};
        case ScreenEdge::Bottom:
            break;
    }
    return {0.0f, -span.y};
}

}  // namespace

void UiView::onCreate() {
    if (!getComponent<RectTransform>()) object().addComponent<RectTransform>().stretchToParent();
    // Runs after the RectTransform is ensured, so the rest position is that of the final
    // component, and before startHidden can move anything.
    captureRest();
    if (startHidden) request(false, true);
}

void UiView::onEnable() {
    world()->ui().add(*this);
}

void UiView::onDisable() {
    world()->ui().remove(*this);
}

void UiView::onDestroy() {
    tween_.kill();
}

void UiView::show(bool instant) {
    request(true, instant);
}

void UiView::hide(bool instant) {
    request(false, instant);
}

// Without fade the view stays opaque for the whole animation and drops to 0 only once Hidden.
float UiView::alpha() const {
    if (visibility_ == ViewVisibility::Hidden) return 0.0f;
    if (visibility_ == ViewVisibility::Visible || !current().fade) return 1.0f;
    return shown_;
}

void UiView::request(bool showing, bool instant) {
    const ViewVisibility settled = showing ? ViewVisibility::Visible : ViewVisibility::Hidden;
    const ViewVisibility moving = showing ? ViewVisibility::Showing : ViewVisibility::Hiding;
    if (visibility_ == settled) return;
    if (visibility_ == moving && !instant) return;
    captureRest();

    const UiViewAnimation& animation = showing ? showAnimation : hideAnimation;
    const float target = showing ? 1.0f : 0.0f;
    // Only the share still to cover takes time: a 0.3 s hide begun at share 0.4 lasts 0.12 s.
    const float length = animation.duration * std::fabs(target - shown_);
    World* w = world();
    if (instant || !w || !std::isfinite(length) || length <= 0.0f) {
        settleAt(showing);
        return;
    }

    tween_.kill();
    towardShown_ = showing;
    const SceneObject* parent = object().parent();
    slideSpan_ = edgeVector(animation.edge, parent ? placementOf(*parent).layout.size() : Vec2{});
    // The tween system adopts the core before the move below empties this pointer.
    auto core = std::make_shared<UiViewTween>(w->tweens(), *this, target, length);
    w->tweens().adopt(*core);
    tween_ = Tween(std::move(core));
    tween_.setEase(animation.ease);
    tween_.onComplete([self = Handle<UiView>(this), settled] {
        if (UiView* view = self.get()) view->setVisibility(settled);
    });
    // Raised last, with the new tween in place, so a listener may itself call show or hide.
    setVisibility(moving);
}

// Even an instant hide puts the view back at its rest placement; alpha 0 is what makes it
// invisible.
void UiView::settleAt(bool showing) {
    tween_.kill();
    towardShown_ = showing;
    shown_ = showing ? 1.0f : 0.0f;
    writePlacement({}, 1.0f);
    setVisibility(showing ? ViewVisibility::Visible : ViewVisibility::Hidden);
}

// With hiddenScale 0.8, a share of 0.5 gives scale 0.9 and half the slide span.
void UiView::applyShare(float share) {
    shown_ = share;
    const UiViewAnimation& animation = current();
    const Vec2 offset = animation.slide ? slideSpan_ * (1.0f - share) : Vec2{};
    const float scale = animation.scale ? lerp(animation.hiddenScale, 1.0f, share) : 1.0f;
    writePlacement(offset, scale);
}

void UiView::writePlacement(Vec2 offset, float scale) {
    const bool displaced = offset != Vec2{} || scale != 1.0f;
    // Leave the placement alone unless an animation moves it or has moved it.
    if (!displaced && !displaced_) return;
    // The write that returns the view to rest still passes the check above, because the flag is
    // cleared only here; later writes at rest are skipped.
    displaced_ = displaced;
    if (auto* rt = getComponent<RectTransform>()) rt->anchoredPosition = restPosition_ + offset;
    transform().setLocalScale(restScale_ * scale);
}

void UiView::setVisibility(ViewVisibility value) {
    if (visibility_ == value) return;
    visibility_ = value;
    onVisibilityChanged.raise(value);
    if (World* w = world()) w->ui().onViewVisibilityChanged.raise(*this, value);
}

// Captures once only: doing it again during an animation would take a displaced placement for the
// rest one.
void UiView::captureRest() {
    if (restCaptured_) return;
    restCaptured_ = true;
    if (const auto* rt = getComponent<RectTransform>()) restPosition_ = rt->anchoredPosition;
    restScale_ = transform().localScale();
}

float effectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (const UiView* view : o->getComponents<UiView>())
            alpha *= view->alpha();
    }
    return alpha;
}

// A view that is Hiding already counts as not shown, though its alpha may still be above 0.
bool shownThroughViews(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (const UiView* view : o->getComponents<UiView>()) {
            if (!view->isShown()) return false;
        }
    }
    return true;
}

}  // namespace platform
