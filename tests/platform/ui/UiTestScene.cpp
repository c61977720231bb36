/*
 * Builds the object trees that the UI tests stand on and feeds them touches. Each helper creates
 * an object in the scene's own world, adds the RectTransform first and then the component asked
 * for, and returns a reference into that world, so the scene has to outlive what it hands out. The
 * button and view helpers both go through element for their layout.
 */
#include "platform/ui/UiTestScene.h"

namespace uiframework {

platform::SceneObject& UiScene::canvas(const std::string& name, platform::CanvasRenderMode mode,
                                       int sortingOrder) {
    platform::SceneObject& o = world.createObject(name);
    o.addComponent<platform::RectTransform>();
    auto& c = o.addComponent<platform::Canvas>();
    c.renderMode = mode;
    c.sortingOrder = sortingOrder;
    return o;
}

platform::SceneObject& UiScene::element(platform::SceneObject& parent, const std::string& name,
                                        const Box& box) {
    platform::SceneObject& o = world.createObject(name, &parent);
    auto& rt = o.addComponent<platform::RectTransform>();
    rt.anchorMin = box.anchorMin;
    rt.anchorMax = box.anchorMax;
    rt.pivot = box.pivot;
    rt.anchoredPosition = box.anchoredPosition;
    rt.sizeDelta = box.sizeDelta;
    return o;
}

platform::UiButton& UiScene::button(platform::SceneObject& parent, const std::string& name,
                                    const Box& box) {
    return element(parent, name, box).addComponent<platform::UiButton>();
}

platform::UiView& UiScene::view(platform::SceneObject& parent, const std::string& name) {
    auto& v = element(parent, name).addComponent<platform::UiView>();
    // With zero durations a plain show or hide needs no frames, so a test that wants to see an
    // animation has to set its own afterwards.
    v.showAnimation.duration = 0.0f;
    v.hideAnimation.duration = 0.0f;
    return v;
}

void UiScene::tap(platform::Vec2 at) {
    // Both events are queued before the one frame runs, so press and release arrive together and
    // no frame sees the finger resting.
    world.touch().queueFingerDown(0, at);
    world.touch().queueFingerUp(0, at);
    world.runFrame(kFrame);
}

void expectRect(const platform::Rect& actual, const platform::Rect& expected, float tolerance) {
    // The four numbers are checked one by one, so a failure names the side that is off while the
    // message still prints both rectangles whole.
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " expected " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " expected " << expected;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << actual << " expected " << expected;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << actual << " expected " << expected;
}

}  // namespace uiframework
