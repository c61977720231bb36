/*
 * Places the camera for islands of many shapes and checks the result by projecting key points of
 * the island back onto the screen. Screen coordinates run from -1 to 1 on both axes, while margins
 * and areas are fractions of the screen, so a margin m takes up 2m. frameIsland gives a pose for
 * one frame, and the tests project with that same frame, or with a wider one to see that the pose
 * still holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/StageFraming.h"

namespace {

using platform::Vec3;

// The island's grass corners and the tip of its underside, on the screen of `frame`.
struct Extremes {
    // Each side starts at the opposite edge, so the points projected onto the screen pull it
    // outwards.
    float left = 1, right = -1, bottom = 1, top = -1;
};

Extremes onScreen(const IslandExtent& island, const StagePose& pose, const StageFrame& frame) {
    Extremes e;
    // The island is centred on the origin, hence half sizes. The points are the four grass
    // corners, the tip below the centre and two raised points above the far edge, where tall
    // things reach highest on the screen.
    const float x = island.width / 2, z = island.depth / 2;
    for (const Vec3 p :
         {Vec3{-x, 0, -z}, Vec3{x, 0, -z}, Vec3{-x, 0, z}, Vec3{x, 0, z}, Vec3{0, -island.below, 0},
          Vec3{-x, island.above, z}, Vec3{x, island.above, z}}) {
        const platform::Vec2 at = projectOnStage(pose, frame, p);
        e.left = std::min(e.left, at.x);
        e.right = std::max(e.right, at.x);
        e.bottom = std::min(e.bottom, at.y);
        e.top = std::max(e.top, at.y);
    }
    return e;
}

TEST(StageFraming, TheWholeIslandFitsWithSkyAroundItOnPortraitAndLandscapeScreens) {
    struct Case {
        const char* name;
        IslandExtent island;
    };
    const Case cases[] = {
        {"one cell", {2.1f, 2.1f, 2.6f, 1.6f}},
        {"the largest shipped board, wider than deep", {6.1f, 5.1f, 7.5f, 1.6f}},
        {"a tall tower on a small board", {5.1f, 4.1f, 6.0f, 4.0f}},
        {"seven by seven", {8.1f, 8.1f, 11.0f, 1.6f}},
        {"sixteen by sixteen", {17.1f, 17.1f, 23.0f, 2.4f}},
        {"a long narrow board", {3.1f, 12.1f, 5.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A default frame is the portrait screen.
        const StageFrame portrait;
        const StagePose pose = frameIsland(c.island, portrait);
        const Extremes e = onScreen(c.island, pose, portrait);
        // Inside the margins, with a little sky showing on each side...
        EXPECT_GE(e.left, -1.0f + 2 * portrait.sideMargin - 1e-3f);
        // With a margin of 0.03, for example, the right limit would be 1 - 0.06 = 0.94.
        EXPECT_LE(e.right, 1.0f - 2 * portrait.sideMargin + 1e-3f);
        EXPECT_LE(e.top, 1.0f - 2 * portrait.topMargin + 1e-3f);
        EXPECT_GE(e.bottom, -1.0f + 2 * portrait.bottomMargin - 1e-3f);
        // ...and no farther than it needs: one of the limits is reached.
        const float slack = std::min(
            {e.left + 1.0f - 2 * portrait.sideMargin, 1.0f - 2 * portrait.sideMargin - e.right,
             1.0f - 2 * portrait.topMargin - e.top, e.bottom + 1.0f - 2 * portrait.bottomMargin});
        // The slack is the smallest distance to any of the four limits. Without this check a
        // camera placed much too far away would pass all the others.
        EXPECT_LT(slack, 0.01f);
        EXPECT_NEAR(e.left, -e.right, 1e-3f) << "centred across";

        StageFrame landscape = portrait;
        landscape.aspect = 16.0f / 9.0f;
        // The pose made for portrait is used again on purpose: only the aspect changes, so the
        // height on screen must stay exactly equal while the sides gain room.
        const Extremes wide = onScreen(c.island, pose, landscape);
        EXPECT_GT(wide.left, -1.0f);
        EXPECT_LT(wide.right, 1.0f);
        EXPECT_EQ(wide.top, e.top) << "the same height on a desktop window";
        EXPECT_EQ(wide.bottom, e.bottom);
    }
}

TEST(StageFraming, AnAreaOfTheScreenHoldsTheIslandInsideItsMargins) {
    // The left 55 % of a landscape screen, as beside a column of views.
    StageFrame frame;
    frame.aspect = 16.0f / 9.0f;
    // The area covers x from -1 to -1 + 2 * 0.55 = 0.1, which puts its centre at -0.45.
    frame.area = {0.0f, 0.0f, 0.55f, 1.0f};
    frame.sideMargin = frame.topMargin = frame.bottomMargin = 0.03f;
    const IslandExtent island{6.1f, 5.1f, 7.5f, 1.6f};
    const Extremes e = onScreen(island, frameIsland(island, frame), frame);
    EXPECT_GE(e.left, -1.0f + 2 * 0.03f - 1e-3f);
    // The right limit is the area's edge less the margin: -1 + 2 * 0.52 = 0.04.
    EXPECT_LE(e.right, -1.0f + 2 * (0.55f - 0.03f) + 1e-3f);
    EXPECT_NEAR((e.left + e.right) / 2, -1.0f + 0.55f, 1e-3f) << "centred in the area";
    EXPECT_LE(e.top, 1.0f - 2 * 0.03f + 1e-3f);
    EXPECT_GE(e.bottom, -1.0f + 2 * 0.03f - 1e-3f);
}

TEST(StageFraming, TheCameraLooksDownAtItsPitch) {
    const StagePose pose = frameIsland({6.0f, 5.0f, 7.0f});
    const Vec3 forward = pose.rotation * Vec3{0, 0, 1};
    // The forward vector has length 1, so the arcsine of its downward part is the pitch; at 50
    // degrees its y is about -0.766.
    EXPECT_NEAR(std::asin(-forward.y) * 180.0f / 3.14159265f, 50.0f, 1e-3f);
    EXPECT_GT(pose.position.y, 0.0f);
    EXPECT_LT(pose.position.z, 0.0f) << "in front of the board, looking away from the player";
}

}  // namespace
