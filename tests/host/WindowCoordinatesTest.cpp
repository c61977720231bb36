/*
 * Checks the conversion between window units measured from the top left and drawable pixels
 * measured from the lower left. Each table case runs both ways: a pointer position to a screen
 * point, and a screen rectangle at that point back to the window.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/WindowCoordinates.h"

namespace {

struct CoordinateCase {
    const char* name;
    // Window width and height come first, then the drawable size in pixels.
    WindowMetrics metrics;
    platform::Vec2 window;  // top-left origin, window units
    platform::Vec2 screen;  // lower-left origin, drawable pixels
};

// In the high-DPI case the ratio is 1080 / 540 = 2, so x is 100 * 2 = 200 and y is 1920 - 200 * 2
// = 1520.
const CoordinateCase kCases[] = {
    {"TopLeftCornerIsTheScreensTop", {540, 960, 540, 960}, {0, 0}, {0, 960}},
    {"BottomRightCornerIsTheScreensRight", {540, 960, 540, 960}, {540, 960}, {540, 0}},
    {"HighDpiDoublesThePixels", {540, 960, 1080, 1920}, {100, 200}, {200, 1520}},
    {"ALandscapeWindow", {1280, 720, 1280, 720}, {640, 120}, {640, 600}},
};

class Coordinates : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(Coordinates, MapAPointerToTheEngineScreen) {
    const auto& c = GetParam();
    const platform::Vec2 screen = windowToScreen(c.metrics, c.window.x, c.window.y);
    EXPECT_FLOAT_EQ(screen.x, c.screen.x);
    EXPECT_FLOAT_EQ(screen.y, c.screen.y);
}

TEST_P(Coordinates, MapAScreenRectangleBackToWhereThePointerWouldTapIt) {
    const auto& c = GetParam();
    // A 20 x 10 pixel rectangle whose lower-left corner is the case's screen point.
    const platform::Rect r = screenToWindow(c.metrics, {c.screen.x, c.screen.y, 20, 10});
    EXPECT_FLOAT_EQ(r.x, c.window.x);
    // Flipping the axis turns the lower edge into y + height. At ratio 2 the height is 5, so the
    // top is at 195 and the bottom at 200.
    EXPECT_FLOAT_EQ(r.y + r.height, c.window.y) << "the rectangle's bottom edge, from the top";
    EXPECT_FLOAT_EQ(r.width, 20.0f / c.metrics.pixelRatioX());
    EXPECT_FLOAT_EQ(r.height, 10.0f / c.metrics.pixelRatioY());
}

INSTANTIATE_TEST_SUITE_P(Window, Coordinates, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CoordinateCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
