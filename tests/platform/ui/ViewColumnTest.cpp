// The column the views stand in: the whole screen on a portrait one, drawn smaller where it is
// narrower than its views were laid out for; on a landscape screen a column on the right, the
// scene beside it; the scene's area less the bands of the shown views.

#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneBands.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/ViewColumn.h"

namespace {

using platform::Rect;
using uiframework::expectRect;
using uiframework::UiScene;

class ViewColumnTest : public ::testing::Test {
protected:
    ViewColumnTest() : canvas(s.canvas("Canvas")), columnObject(s.element(canvas, "Views")) {
        column = &columnObject.addComponent<platform::ViewColumn>();
        column->topBand = 300;
        column->bottomBand = 200;
        // A view laid out across the column's bottom, 1080 units wide.
        bar = &s.element(columnObject, "Bar", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {1080, 100}});
    }

    Rect pixels(const platform::SceneObject& o) {
        return o.getComponent<platform::RectTransform>()->screenRect().value_or(Rect{});
    }
    void resize(int width, int height) { s.world.screen().setSize(width, height); }

    UiScene s;
    platform::SceneObject& canvas;
    platform::SceneObject& columnObject;
    platform::ViewColumn* column = nullptr;
    platform::SceneObject* bar = nullptr;
};

TEST_F(ViewColumnTest, OnAPortraitScreenTheColumnIsTheScreenAndTheSceneHasTheMiddle) {
    resize(1080, 1920);  // one pixel per canvas unit
    EXPECT_FALSE(column->beside());
    expectRect(pixels(columnObject), {0, 0, 1080, 1920});
    expectRect(pixels(*bar), {0, 0, 1080, 100});
    expectRect(column->sceneArea(), {0, 200, 1080, 1420});
}

TEST_F(ViewColumnTest, ANarrowPhoneDrawsTheColumnSmallerSoThatItsViewsFit) {
    resize(720, 1920);  // 21:9 and narrower: the canvas is narrower than 1080 units
    const Rect barPixels = pixels(*bar);
    EXPECT_NEAR(barPixels.x, 0.0f, 0.5f);
    EXPECT_NEAR(barPixels.width, 720.0f, 0.5f) << "the whole bar shows, drawn smaller";
    const Rect scene = column->sceneArea();
    EXPECT_LT(scene.y, 200.0f) << "the bands are drawn smaller too";
    EXPECT_NEAR(scene.width, 720.0f, 0.5f);
}

TEST_F(ViewColumnTest, OnALandscapeScreenTheViewsStandOnTheRightAndTheSceneOnTheLeft) {
    resize(1920, 1080);
    EXPECT_TRUE(column->beside());
    const Rect col = pixels(columnObject);
    EXPECT_NEAR(col.x + col.width, 1920.0f, 0.5f);
    EXPECT_NEAR(col.width, 1920.0f * column->columnShare, 0.5f);
    EXPECT_NEAR(col.height, 1080.0f, 0.5f);
    const Rect barPixels = pixels(*bar);
    EXPECT_NEAR(barPixels.x, col.x, 0.5f) << "the bar fits the column";
    EXPECT_NEAR(barPixels.width, col.width, 0.5f);
    expectRect(column->sceneArea(), {0, 0, col.x, 1080}, 0.5f);

    resize(1080, 1920);  // turned back: the column follows at once
    EXPECT_FALSE(column->beside());
    expectRect(pixels(columnObject), {0, 0, 1080, 1920});
}

TEST_F(ViewColumnTest, TheShownViewsWidestBandsLeaveTheSceneItsArea) {
    resize(1080, 1920);
    platform::UiView& low = s.view(columnObject, "Low");
    auto& lowBands = low.object().addComponent<platform::SceneBands>();
    lowBands.top = 100;
    lowBands.bottom = 700;
    platform::UiView& high = s.view(columnObject, "High");
    auto& highBands = high.object().addComponent<platform::SceneBands>();
    highBands.top = 400;
    highBands.bottom = 100;
    low.hide(true);
    high.hide(true);
    // None shown: the column's own bands.
    expectRect(column->sceneArea(), {0, 200, 1080, 1420});
    low.show(true);
    expectRect(column->sceneArea(), {0, 700, 1080, 1120});
    high.show(true);
    expectRect(column->sceneArea(), {0, 700, 1080, 820});
}

}  // namespace
