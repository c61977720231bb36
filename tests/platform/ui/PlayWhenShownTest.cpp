// A celebration on a view starts when the view comes into sight, not when it is made.

#include <gtest/gtest.h>

#include "platform/ParticleEffect.h"
#include "platform/ui/PlayWhenShown.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiView.h"

namespace {

using platform::ParticleEffect;
using platform::UiView;
using uiframework::UiScene;

class PlayWhenShownTest : public ::testing::Test {
protected:
    PlayWhenShownTest() : card(s.view(s.canvas("Canvas"), "Card")) {
        // Set up inactive, as content is read before the object comes alive.
        platform::SceneObject& holder = s.element(card.object(), "Confetti");
        holder.setActive(false);
        confetti = &holder.addComponent<ParticleEffect>();
        confetti->playOnStart = false;
        confetti->duration = 0.5f;
        confetti->lifetime = 1.0f;
        holder.addComponent<platform::PlayWhenShown>();
        holder.setActive(true);
        s.world.runFrame(0.1f);
    }

    UiScene s;
    UiView& card;
    ParticleEffect* confetti = nullptr;
};

TEST_F(PlayWhenShownTest, AViewHiddenAsItIsMadePlaysNothingAndNeedsNoFrames) {
    card.hide(true);
    s.world.runFrame(0.1f);
    EXPECT_FALSE(confetti->isPlaying());
    EXPECT_FALSE(confetti->needsFrames()) << "a hidden card costs no frames";
}

TEST_F(PlayWhenShownTest, EachShowPlaysOnceAndAHideStops) {
    card.hide(true);
    card.show(true);  // at once: Visible without Showing
    EXPECT_TRUE(confetti->isPlaying());
    s.world.runFrame(0.3f);
    card.show(true);  // already shown: the burst goes on, it does not start again
    EXPECT_FLOAT_EQ(confetti->playTime(), 0.3f);
    card.hide();
    EXPECT_FALSE(confetti->isPlaying());
    card.show();
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_FLOAT_EQ(confetti->playTime(), 0.0f) << "a new show starts a new burst";
}

TEST_F(PlayWhenShownTest, AViewHiddenAboveKeepsItStill) {
    UiView& inner = s.view(card.object(), "Inner");
    platform::SceneObject& holder = s.element(inner.object(), "Sparks");
    holder.setActive(false);
    auto& sparks = holder.addComponent<ParticleEffect>();
    sparks.playOnStart = false;
    holder.addComponent<platform::PlayWhenShown>();
    holder.setActive(true);
    s.world.runFrame(0.1f);
    card.hide(true);
    inner.hide(true);
    inner.show(true);  // its own view shows, but the card above it is still hidden
    EXPECT_FALSE(sparks.isPlaying());
}

}  // namespace
