#pragma once

// The UI framework's view: one screen or panel that shows and hides, animated or at once,
// with the animations of its template (UiViewAnimation). Views register by category and
// name while enabled (UiSystem::findViews).
//
// Visibility runs Hidden -> Showing -> Visible -> Hiding -> Hidden. An animated request
// plays from wherever the view stands, so a hide during a show turns it back, taking the
// share of the duration that is left; a request for the state the view is in or heading to
// changes nothing, and an instant request settles at once and stops any animation. Every
// change of visibility is raised on onVisibilityChanged.
//
// A view that is not shown (Hidden or Hiding) keeps its components enabled (it is only
// invisible, alpha 0 once hidden) but the buttons on and below it take no taps. While it
// animates, the view drives its object's anchored position and scale, starting from the
// values it had when it was created; once settled it leaves them at those values (or, after
// an animated hide, where the hide animation ended).
//
// Animations run on tweens, so they follow the world's time scale. A view added to an
// object without a RectTransform adds one that fills the parent.

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiViewAnimation.h"

namespace platform {

class SceneObject;

enum class ViewVisibility { Hidden = 0, Showing = 1, Visible = 2, Hiding = 3 };

template <>
struct EnumNames<ViewVisibility> {
    static constexpr const char* names[] = {"Hidden", "Showing", "Visible", "Hiding"};
};

class UiView : public Component {
public:
    std::string viewCategory;
    std::string viewName;
    UiViewAnimation showAnimation;
    UiViewAnimation hideAnimation;
    // Hide at once when created: a view that waits off screen until code shows it.
    bool startHidden = false;

    void show(bool instant = false);
    void hide(bool instant = false);

    ViewVisibility visibility() const { return visibility_; }
    // Showing or Visible.
    bool isShown() const {
        return visibility_ == ViewVisibility::Showing || visibility_ == ViewVisibility::Visible;
    }
    bool isVisible() const { return visibility_ == ViewVisibility::Visible; }
    bool isHidden() const { return visibility_ == ViewVisibility::Hidden; }
    bool isAnimating() const { return tween_.isPlaying(); }
    // 0 hidden .. 1 shown: how far the view stands along its animations.
    float shownShare() const { return shown_; }
    float alpha() const;

    Event<ViewVisibility> onVisibilityChanged;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class UiViewTween;

    void request(bool showing, bool instant);
    void settleAt(bool showing);
    void applyShare(float share);
    void writePlacement(Vec2 offset, float scale);
    void setVisibility(ViewVisibility value);
    void captureRest();
    const UiViewAnimation& current() const { return towardShown_ ? showAnimation : hideAnimation; }

    ViewVisibility visibility_ = ViewVisibility::Visible;
    float shown_ = 1.0f;
    bool towardShown_ = true;  // which animation's effects apply
    Tween tween_;

    bool restCaptured_ = false;
    Vec2 restPosition_{};
    Vec3 restScale_ = Vec3::one();
    bool displaced_ = false;  // the placement stands away from its rest values
    Vec2 slideSpan_{};  // where the hidden end of the current slide lies, from the rest position
};

// The alpha the object is drawn with: the product of the alphas of the views on it and
// above it.
float effectiveAlpha(const SceneObject& object);
// Whether every view on the object and above it is shown; buttons take taps only then.
bool shownThroughViews(const SceneObject& object);

}  // namespace platform
