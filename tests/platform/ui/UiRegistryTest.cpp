// The UI framework's registries: canvases by name and views by category and name, only
// while enabled.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/UiView.h"

namespace {

using platform::UiCanvas;
using platform::UiView;
using uiframework::UiScene;

// The name is assigned only after addComponent returns, so the lookups below hold only if the
// registry goes by the name a canvas has later and not by the one it had when it was added.
UiCanvas& named(platform::SceneObject& o, const char* name) {
    auto& c = o.addComponent<UiCanvas>();
    c.canvasName = name;
    return c;
}

// Two calls with the same category and name make two separate views whose objects also share one
// name; only the pointers tell them apart, which is why the tests compare addresses.
UiView& registered(UiScene& s, platform::SceneObject& parent, const char* category,
                   const char* name) {
    UiView& v = s.view(parent, std::string(category) + "/" + name);
    v.viewCategory = category;
    v.viewName = name;
    return v;
}

TEST(UiRegistry, ACanvasIsFoundByItsNameOnlyWhileItIsEnabled) {
    UiScene s;
    auto& first = named(s.canvas("A"), "Master");
    auto& second = named(s.canvas("B"), "Master");
    named(s.canvas("C"), "Other");
    const platform::UiSystem& ui = s.world.ui();

    EXPECT_EQ(ui.findCanvas("Master"), &first);  // the first registered of that name
    EXPECT_EQ(ui.findCanvas("master"), nullptr);
    // Here the object goes inactive while its component stays enabled; the second canvas is
    // switched off the other way, through the component, and both ways must end the lookup.
    first.object().setActive(false);
    EXPECT_EQ(ui.findCanvas("Master"), &second);
    second.setEnabled(false);
    EXPECT_EQ(ui.findCanvas("Master"), nullptr);
    // The second canvas is still disabled, so the first is found as the only candidate; this says
    // nothing about its place in the order.
    first.object().setActive(true);
    EXPECT_EQ(ui.findCanvas("Master"), &first);

    s.world.destroy(first.object());
    s.world.runFrame(uiframework::kFrame);
    EXPECT_EQ(ui.findCanvas("Master"), nullptr);
}

TEST(UiRegistry, ViewsAreListedByCategoryAndNameInTheOrderTheyCameUp) {
    UiScene s;
    auto& canvas = s.canvas("Canvas");
    auto& popupA = registered(s, canvas, "Popup", "Reward");
    registered(s, canvas, "Popup", "Shop");
    registered(s, canvas, "Screen", "Reward");
    auto& popupB = registered(s, canvas, "Popup", "Reward");
    const platform::UiSystem& ui = s.world.ui();

    // Shop shares only the category and Screen only the name, so a match on half the key would add
    // a third entry.
    EXPECT_EQ(ui.findViews("Popup", "Reward"), (std::vector<UiView*>{&popupA, &popupB}));
    EXPECT_TRUE(ui.findViews("Popup", "Missing").empty());
    // Hidden views stay registered; disabled ones do not, and come back at the end.
    popupA.hide(true);
    EXPECT_EQ(ui.findViews("Popup", "Reward").size(), 2u);
    // popupA was first, and switching it off and on moves it behind popupB.
    popupA.setEnabled(false);
    popupA.setEnabled(true);
    EXPECT_EQ(ui.findViews("Popup", "Reward"), (std::vector<UiView*>{&popupB, &popupA}));
}

}  // namespace
