// The UI framework's content: every field a designer sets reads from a template file and
// travels with a copy; the progress indicator's value rules.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/World.h"
#include "platform/content/ContentReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ProgressIndicator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiView.h"

namespace {

using platform::Json;

// Reads small JSON templates held in the tests and checks the components that come out, or the
// error that names the faulty place. The loader refuses every named template and asset, so each
// text has to be complete in itself. The main test reads a tree, instantiates it in a world and
// examines only the copy, which covers reading and copying together. A World must exist before any
// text is read, because creating it registers the component types. The last test needs no content:
// it drives a progress indicator directly.
class NoLoads final : public platform::ContentLoader {
public:
    std::shared_ptr<const platform::Template> loadTemplate(std::string_view) override {
        throw platform::ContentNameError("no templates here");
    }
    std::shared_ptr<const platform::Asset> loadAsset(std::string_view) override {
        throw platform::ContentNameError("no assets here");
    }
};

// Gives back the root as an object tree that belongs to the caller and is not part of any world.
// Errors from the reader pass straight through, which the refusal tests depend on.
std::unique_ptr<platform::SceneObject> read(const std::string& text) {
    NoLoads loader;
    return platform::readTemplateRoot(Json::parse(text), "templates/test.json", loader);
}

TEST(UiComponentFields, ReadFromContentAndTravelWithACopy) {
    platform::World world;
    const auto tree = read(R"({"root": {
        "name": "Canvas",
        "components": [
          {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 12,
           "sortingOrder": 3, "scaleWithScreenSize": false, "referenceResolution": [720, 1280],
           "matchWidthOrHeight": 0.25, "scaleFactor": 2},
          {"type": "UiCanvas", "canvasName": "Hud"}
        ],
        "children": [{
          "name": "Popup",
          "components": [
            {"type": "RectTransform", "anchorMin": [0.1, 0.2], "anchorMax": [0.9, 0.8],
             "pivot": [0, 1], "anchoredPosition": [5, -5], "sizeDelta": [-20, -30]},
            {"type": "UiView", "viewCategory": "Popup", "viewName": "Reward", "startHidden": true,
             "showAnimation": {"fade": false, "slide": true, "edge": "Top", "duration": 0.5,
                               "ease": "InOutBounce"},
             "hideAnimation": {"scale": true, "hiddenScale": 0.7, "ease": "Linear"}},
            {"type": "UiButton", "interactable": false},
            {"type": "ProgressIndicator", "progress": 0.4}
          ]
        }, {
          "name": "Safe",
          "components": [{"type": "SafeArea", "conformX": false}]
        }]
      }})");
    // A field lost in reading or in copying would show up here with its default, so the
    // expectations below look at the copy and not at the tree.
    const platform::SceneObject& copy = world.instantiate(*tree);

    const auto& canvas = *copy.getComponent<platform::Canvas>();
    EXPECT_EQ(canvas.renderMode, platform::CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas.planeDistance, 12.0f);
    EXPECT_EQ(canvas.sortingOrder, 3);
    EXPECT_FALSE(canvas.scaleWithScreenSize);
    EXPECT_EQ(canvas.referenceResolution, (platform::Vec2{720, 1280}));
    EXPECT_EQ(canvas.matchWidthOrHeight, 0.25f);
    EXPECT_EQ(canvas.scaleFactor, 2.0f);
    EXPECT_EQ(copy.getComponent<platform::UiCanvas>()->canvasName, "Hud");

    // Children keep the order of the JSON array: Popup is 0 and Safe is 1.
    const platform::SceneObject& popup = copy.child(0);
    const auto& rt = *popup.getComponent<platform::RectTransform>();
    EXPECT_EQ(rt.pivot, (platform::Vec2{0, 1}));
    // Exact comparison works for 0.1 as well, as long as the reader rounds to the same float as
    // the literal.
    EXPECT_EQ(rt.anchorMin, (platform::Vec2{0.1f, 0.2f}));
    EXPECT_EQ(rt.anchorMax, (platform::Vec2{0.9f, 0.8f}));
    EXPECT_EQ(rt.anchoredPosition, (platform::Vec2{5, -5}));
    EXPECT_EQ(rt.sizeDelta, (platform::Vec2{-20, -30}));
    const auto& view = *popup.getComponent<platform::UiView>();
    EXPECT_EQ(view.viewCategory, "Popup");
    EXPECT_EQ(view.viewName, "Reward");
    // No frame has run since the copy was made, so startHidden takes effect at once.
    EXPECT_TRUE(view.isHidden());
    // Starts from the defaults and changes just the keys given in the content. Comparing whole
    // structs then also proves that keys left out, such as hiddenScale here, keep their defaults.
    platform::UiViewAnimation show;
    show.fade = false;
    show.slide = true;
    show.edge = platform::ScreenEdge::Top;
    show.duration = 0.5f;
    show.ease = platform::Ease::InOutBounce;
    EXPECT_EQ(view.showAnimation, show);
    platform::UiViewAnimation hide;
    hide.scale = true;
    hide.hiddenScale = 0.7f;
    hide.ease = platform::Ease::Linear;
    EXPECT_EQ(view.hideAnimation, hide);
    EXPECT_FALSE(popup.getComponent<platform::UiButton>()->interactable);
    // Asks value() and not the raw field, so the content's number is seen the way users of the
    // indicator get it.
    EXPECT_FLOAT_EQ(popup.getComponent<platform::ProgressIndicator>()->value(), 0.4f);
    EXPECT_FALSE(copy.child(1).getComponent<platform::SafeArea>()->conformX);
}

TEST(UiComponentFields, AMisspeltAnimationKeyIsRefusedWithItsPlace) {
    const platform::World world;  // registers the engine's types
    try {
        // The key fade is valid, so the misspelt one is the only reason to refuse this text.
        read(R"({"root": {"name": "V", "components": [
            {"type": "UiView", "showAnimation": {"fade": true, "duraton": 1}}]}})");
        FAIL() << "the misspelt key was accepted";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("duraton"), std::string::npos) << e.what();
        // The 0 is the index in the components array: the path leads to the very object that holds
        // the bad key.
        EXPECT_NE(std::string(e.what()).find("/root/components/0/showAnimation"), std::string::npos)
            << e.what();
    }
}

// A view that takes 1.8e19 seconds to appear never appears: such a duration is refused.
TEST(UiComponentFields, AnAnimationDurationBeyondAMinuteIsRefusedWithItsPlace) {
    const platform::World world;  // registers the engine's types
    // Kept as text because the first value is 2^64, one more than a 64-bit integer can hold. 61
    // lies just past the upper limit, and -1e30 far below the lower one.
    for (const char* duration : {"18446744073709551616", "61", "-1e30"}) {
        SCOPED_TRACE(duration);
        try {
            read(std::string(R"({"root": {"name": "V", "components": [
                {"type": "UiView", "hideAnimation": {"duration": )") +
                 duration + "}}]}}");
            // Unlike FAIL, this does not leave the test, so the remaining durations are still
            // tried.
            ADD_FAILURE() << "the duration was accepted";
        } catch (const platform::ContentError& e) {
            // Here the path goes down to the single field, one step further than for an unknown
            // key.
            EXPECT_NE(std::string(e.what()).find("at /root/components/0/hideAnimation/duration: "
                                                 "the value "),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("is out of range; it is from -60 to 60"),
                      std::string::npos)
                << e.what();
        }
    }
    // Both limits belong to the range: 60 and -60 are accepted.
    EXPECT_NO_THROW(read(R"({"root": {"name": "V", "components": [
        {"type": "UiView", "hideAnimation": {"duration": 60}, "showAnimation": {"duration": -60}}]}})"));
}

TEST(ProgressIndicatorValue, IsHeldBetweenZeroAndOneAndRaisedOnlyWhenItChanges) {
    platform::ProgressIndicator bar;
    std::vector<float> raised;
    struct Probe {
        std::vector<float>* out;
        void note(float v) { out->push_back(v); }
    } probe{&raised};
    // Connected before the first setValue, so the list holds every change from the start.
    bar.onValueChanged.add(&probe, &Probe::note);

    bar.setValue(0.5f);
    // Equal to the current value, so nothing is raised. The next two calls are held at 1 and 0,
    // and those held values are what listeners receive.
    bar.setValue(0.5f);
    bar.setValue(7.0f);
    bar.setValue(-2.0f);
    // NaN has no place between 0 and 1 and compares unequal even to itself, so it is refused; the
    // value stays at the 0 set just before.
    EXPECT_THROW(bar.setValue(std::nanf("")), std::invalid_argument);
    EXPECT_EQ(bar.value(), 0.0f);
    EXPECT_EQ(raised, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    // Writing the field goes around setValue and its limits, so value() has to apply them again
    // when it is read.
    bar.progress = 3.0f;  // content may say anything
    EXPECT_EQ(bar.value(), 1.0f);
}

}  // namespace
