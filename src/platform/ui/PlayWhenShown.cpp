/*
 * Ties a particle effect to the visibility events of the views on its object and its ancestors,
 * subscribing on enable and unsubscribing on disable.
 */
#include "platform/ui/PlayWhenShown.h"

#include "platform/ParticleEffect.h"
#include "platform/SceneObject.h"

namespace platform {

// The parent chain is walked once per enabling; views_ remembers exactly which views were
// subscribed to.
void PlayWhenShown::onEnable() {
    for (SceneObject* o = &object(); o; o = o->parent()) {
        for (UiView* view : o->getComponents<UiView>()) {
            view->onVisibilityChanged.add(this, &PlayWhenShown::onVisibility);
            views_.emplace_back(view);
        }
    }
}

void PlayWhenShown::onDisable() {
    // A view may be gone by now, so its handle is resolved first.
    for (const Handle<UiView>& handle : views_) {
        if (UiView* view = handle.get())
            view->onVisibilityChanged.remove(this, &PlayWhenShown::onVisibility);
    }
    views_.clear();
}

void PlayWhenShown::onVisibility(ViewVisibility visibility) {
    ParticleEffect* effect = getComponent<ParticleEffect>();
    if (!effect) return;
    if (visibility == ViewVisibility::Hiding || visibility == ViewVisibility::Hidden) {
        effect->stop();
        // Rearms the effect for the next show.
        playedSinceShown_ = false;
    } else if (!playedSinceShown_ && shownThroughViews(object())) {
        // Showing, or Visible at once after an instant show; a show that settles plays once.
        effect->play();
        playedSinceShown_ = true;
    }
}

}  // namespace platform
