// The shell's canvas components and the lookups into the UI framework.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/ui/UiCanvas.h"
#include "ui/UiShellStage.h"
#include "ui/canvas/ScreenSpaceCameraCanvas.h"
#include "ui/canvas/ScreenSpaceOverlayCanvas.h"
#include "ui/utility/UiFrameworkUtility.h"
#include "ui/views/WinView.h"

namespace {

using Brevant::UI::Canvas::ScreenSpaceCameraCanvas;
using Brevant::UI::Canvas::ScreenSpaceOverlayCanvas;
using Brevant::UI::Utility::UiFrameworkUtility;
using platform::LogLevel;
using uishell::templateFrom;
using uishell::UiShellStage;

constexpr const char* kSafeAreaMissing =
    "Safe Area not found please check canvas and make sure safe area component exist in child "
    "of canvas";
constexpr const char* kWrongMode = "Canvas render mode not match with this component";

// A canvas object from content: the given components on the root, and a SafeArea child
// (active or not) when asked.
platform::SceneObject& makeCanvas(UiShellStage& s, const std::string& components,
                                  const std::string& children) {
    // Both arguments are pasted into JSON arrays, so each must be a comma-separated list of
    // objects without the outer brackets. An empty string gives an empty array.
    const auto made =
        templateFrom("Canvas", R"({"root": {"name": "Canvas", "components": [)" + components +
                                   R"(], "children": [)" + children + "]}}");
    // The reference is to the copy in the stage's world, not to the template, which goes away with
    // this function.
    return s.world.instantiate(made->root());
}

constexpr const char* kSafeChild = R"({"name": "SafeArea", "components": [{"type": "SafeArea"}]})";

// The message of what escapes `action`, or "" when nothing does.
template <class F>
std::string errorOf(F&& action) {
    // Only exceptions derived from std::exception are turned into text; anything else escapes and
    // fails the test.
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(ShellCanvas, TheCanvasKindMustMatchTheEngineCanvasRenderMode) {
    struct Case {
        const char* own;
        const char* engineMode;
        const char* error;  // "" when the canvas is fine
    };
    const Case cases[] = {
        {"ScreenSpaceOverlayCanvas", "ScreenSpaceOverlay", ""},
        {"ScreenSpaceOverlayCanvas", "WorldSpace", kWrongMode},
        {"ScreenSpaceOverlayCanvas", "ScreenSpaceCamera", kWrongMode},
        {"ScreenSpaceCameraCanvas", "ScreenSpaceCamera", ""},
        {"ScreenSpaceCameraCanvas", "ScreenSpaceOverlay", kWrongMode},
        {"ScreenSpaceCameraCanvas", "WorldSpace", kWrongMode},
    };
    for (const Case& c : cases) {
        // A new stage for each row, without its own master canvas, so the canvas built below is
        // the one being judged and no failed copy carries over to the next row.
        UiShellStage s({.masterCanvas = false});
        // The second row gives {"type": "Canvas", "renderMode": "WorldSpace"}, {"type":
        // "ScreenSpaceOverlayCanvas"}.
        const std::string components = std::string(R"({"type": "Canvas", "renderMode": ")") +
                                       c.engineMode + R"("}, {"type": ")" + c.own + R"("})";
        // The check runs while the object is being instantiated, so no frame is needed. The safe
        // area child is supplied so that a missing one cannot be the reason for an error.
        EXPECT_EQ(errorOf([&] { makeCanvas(s, components, kSafeChild); }), c.error)
            << c.own << " on " << c.engineMode;
    }
}

TEST(ShellCanvas, WithoutAnEngineCanvasTheCheckSaysWhatIsMissing) {
    UiShellStage s({.masterCanvas = false});
    // The safe area is present, leaving the engine canvas as the one missing part.
    const std::string error =
        errorOf([&] { makeCanvas(s, R"({"type": "ScreenSpaceOverlayCanvas"})", kSafeChild); });
    // Only this part of the message is fixed; the rest may change without breaking the test.
    EXPECT_NE(error.find("needs an engine Canvas"), std::string::npos) << error;
}

TEST(ShellCanvas, TheSafeAreaIsTheFirstOneOnTheObjectOrItsActiveDescendants) {
    // No render mode is given, so these cases also rely on the engine canvas defaulting to
    // screen-space overlay. With another default, the two successful cases below would fail on the
    // mode.
    const std::string overlay = R"({"type": "Canvas"}, {"type": "ScreenSpaceOverlayCanvas"})";
    {
        UiShellStage s({.masterCanvas = false});
        EXPECT_EQ(errorOf([&] { makeCanvas(s, overlay, ""); }), kSafeAreaMissing);
    }
    {
        UiShellStage s({.masterCanvas = false});
        // An inactive safe area counts as none, so the error is the same as for a canvas without
        // children.
        const std::string inactive =
            R"({"name": "SafeArea", "active": false, "components": [{"type": "SafeArea"}]})";
        EXPECT_EQ(errorOf([&] { makeCanvas(s, overlay, inactive); }), kSafeAreaMissing);
    }
    {
        UiShellStage s({.masterCanvas = false});
        // Two candidates: one inside Frame and, after it, one directly under the canvas.
        const std::string nested =
            R"({"name": "Frame", "children": [)" + std::string(kSafeChild) + "]}, " + kSafeChild;
        auto& canvas = makeCanvas(s, overlay, nested);
        const auto* own = canvas.getComponent<ScreenSpaceOverlayCanvas>();
        ASSERT_NE(own->SafeArea(), nullptr);
        // The search goes depth first in child order, so the deeper area inside Frame wins over
        // the shallower one that follows it.
        EXPECT_EQ(&own->SafeArea()->object(), &canvas.child(0).child(0));
    }
    {
        UiShellStage s({.masterCanvas = false});
        // The canvas object itself is searched too, so a canvas with no children can be its own
        // safe area.
        auto& canvas = makeCanvas(s, R"({"type": "Canvas"}, {"type": "SafeArea"},
                                        {"type": "ScreenSpaceOverlayCanvas"})",
                                  "");
        EXPECT_EQ(&canvas.getComponent<ScreenSpaceOverlayCanvas>()->SafeArea()->object(), &canvas);
    }
}

TEST(ShellCanvasLookups, ACanvasIsFoundByNameOrTheNameIsLogged) {
    UiShellStage s;
    platform::Handle<platform::UiCanvas> canvas;
    EXPECT_TRUE(UiFrameworkUtility::TryFindCanvasByName("MasterCanvas", canvas));
    EXPECT_EQ(canvas.get(), s.canvas->getComponent<platform::UiCanvas>());

    // Capture starts after the successful lookup, so the exact list below holds what the failed
    // one logs and nothing else.
    platform::LogCapture log;
    EXPECT_FALSE(UiFrameworkUtility::TryFindCanvasByName("Hud", canvas));
    // The handle still pointed at the master canvas from the first lookup. A failed lookup must
    // clear it, or a caller that ignores the result would go on with the wrong canvas.
    EXPECT_FALSE(canvas);
    EXPECT_EQ(
        log.messages(LogLevel::Error),
        std::vector<std::string>{"Hud $ that you search for this is not exist please check "});
}

TEST(ShellCanvasLookups, ViewsAreFoundByCategoryAndNameOrNoListIsGiven) {
    UiShellStage s;
    // The views have to be placed before there is anything to find.
    s.initializeAll();
    std::optional<UiFrameworkUtility::ViewList> views;
    EXPECT_TRUE(UiFrameworkUtility::TryFindViewWithCategoryAndName("Test", "WinView", views));
    ASSERT_TRUE(views.has_value());
    ASSERT_EQ(views->size(), 1u);
    // The lookup yields the framework's view, which must be the very one that the shell's WinView
    // copy wraps.
    EXPECT_EQ((*views)[0].get(), s.copy<Brevant::UI::Views::WinView>()->FrameworkView());

    // The list is still filled from the lookup above, so this shows that a miss resets it to no
    // list, not to an empty one.
    EXPECT_FALSE(UiFrameworkUtility::TryFindViewWithCategoryAndName("Test", "ShopView", views));
    EXPECT_FALSE(views.has_value());
    // WinView exists, but under "Test"; both the category and the name have to match.
    EXPECT_FALSE(UiFrameworkUtility::TryFindViewWithCategoryAndName("Shop", "WinView", views));
}

TEST(ShellCanvasLookups, TheOwnCanvasOfTheOtherKindIsAnError) {
    UiShellStage overlay;
    const auto& overlayCanvas = *overlay.canvas->getComponent<platform::UiCanvas>();
    // Addresses are compared because the lookup must return the component on this canvas, not an
    // equal one elsewhere.
    EXPECT_EQ(&UiFrameworkUtility::GetCanvasScreenSpaceOverlayComponent(overlayCanvas),
              overlay.canvas->getComponent<ScreenSpaceOverlayCanvas>());
    EXPECT_EQ(
        errorOf([&] { UiFrameworkUtility::GetCanvasScreenSpaceCameraComponent(overlayCanvas); }),
        "Screen space camera canvas not assigned to canvas object: add a "
        "ScreenSpaceCameraCanvas beside the UI canvas");

    // The mirror case: the engine mode and the shell's own component are changed together, since a
    // mismatch between them is an error in itself.
    UiShellStage camera(
        {.engineMode = "ScreenSpaceCamera", .ownCanvas = "ScreenSpaceCameraCanvas"});
    const auto& cameraCanvas = *camera.canvas->getComponent<platform::UiCanvas>();
    EXPECT_EQ(&UiFrameworkUtility::GetCanvasScreenSpaceCameraComponent(cameraCanvas),
              camera.canvas->getComponent<ScreenSpaceCameraCanvas>());
    EXPECT_EQ(
        errorOf([&] { UiFrameworkUtility::GetCanvasScreenSpaceOverlayComponent(cameraCanvas); }),
        "Scree space overlay canvas not assign to canvas object please make sure");
}

}  // namespace
