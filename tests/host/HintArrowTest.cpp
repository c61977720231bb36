// Where the hint's arrow stands over a board and which way it points: the way the buildings
// really go when that swipe plays, seen flat or from the camera.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/Building.h"
#include "board/Grid.h"
#include "format/LevelFile.h"
#include "host/HintArrow.h"
#include "host/Stage.h"
#include "platform/Renderer.h"

namespace {
using platform::Vec3;

// Callers pass the rows as JSON strings, with their quotes and commas, because the text goes
// straight into the grid array. Only the letters r and b have a colour in this palette.
LevelDescription board(const std::string& rows) {
    return parseLevelText(R"({"name": "Arrow", "palette": {"r": "#D2402F", "b": "#2A52B0"},)"
                          R"( "endingObjects": [], "grid": [)" +
                              rows + "]}",
                          "arrow.json");
}

// Drops the height so that only the heading over the ground is compared. The vector needs some
// sideways part, as a vertical one has no heading.
Vec3 flatUnit(Vec3 v) {
    return platform::normalized(Vec3{v.x, 0.0f, v.z});
}

// The world way the lone building in the middle of a 3x3 board goes on that swipe.
Vec3 wayBuildingsGo(Direction swipe) {
    // The free cell on each side lets the building move whichever way the swipe goes. Measuring a
    // real move gives the expected way, so the test keeps no table of directions of its own.
    host::Stage stage(board(R"(". . .", ". r1 .", ". . .")"));
    Building* building = stage.buildingAt({1, 1});
    // A copy taken before the move. The stage must settle before the second reading, or the
    // building could be measured while still on its way.
    const Vec3 before = building->transform().position();
    stage.move(swipe);
    EXPECT_TRUE(stage.settle());
    return flatUnit(building->transform().position() - before);
}

struct WayCase {
    const char* name;
    Direction swipe;
};

class HintArrowWayTest : public ::testing::TestWithParam<WayCase> {};

TEST_P(HintArrowWayTest, PointsWhereTheSwipeMovesTheBuildings) {
    const Direction swipe = GetParam().swipe;
    const Vec3 expected = wayBuildingsGo(swipe);
    // A new board, since the one used for measuring has already been played on.
    host::Stage stage(board(R"(". . .", ". r1 .", ". . .")"));

    const host::HintArrowPlacement flat = host::placeHintArrow(stage.board(), swipe, std::nullopt);
    // Both are unit vectors, so a dot product above 0.999 leaves at most about 2.6 degrees between
    // them.
    EXPECT_GT(platform::dot(flat.direction, expected), 0.999f) << "seen from straight above";
    EXPECT_NEAR(flat.direction.y, 0.0f, 1e-5f);
    EXPECT_EQ(flat.facing, Vec3::up());

    // A camera south of the board looking down at it, as the game's stage camera does.
    const Vec3 forward = platform::normalized(Vec3{0.0f, -1.0f, 1.0f});
    const host::HintArrowPlacement seen = host::placeHintArrow(stage.board(), swipe, forward);
    // A dot product of zero means square to the line of sight. For this camera an arrow along (0,
    // 0.707, 0.707) qualifies, as -0.5 + 0.5 = 0, and flattened it becomes (0, 0, 1).
    EXPECT_NEAR(platform::dot(seen.direction, forward), 0.0f, 1e-5f)
        << "lies in the plane facing the camera, at its full length on the screen";
    EXPECT_GT(platform::dot(flatUnit(seen.direction), expected), 0.999f)
        << "and still points the buildings' way";
    EXPECT_NEAR(platform::dot(seen.facing, forward), -1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(EveryDirection, HintArrowWayTest,
                         ::testing::Values(WayCase{"Right", Direction::Right},
                                           WayCase{"Left", Direction::Left},
                                           WayCase{"Up", Direction::Up},
                                           WayCase{"Down", Direction::Down}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(HintArrowPlacementTest, FloatsOverTheMiddleAboveTheTallestRoof) {
    // The tower stands in a corner and the middle cell is empty, so the height has to come from
    // the whole board and not from what lies under the arrow.
    host::Stage stage(board(R"("r1+r1+r1 . .", ". . .", ". . b1")"));
    float roof = -INFINITY;
    for (const platform::Renderer* shape : stage.world().findAll<platform::Renderer>()) {
        if (shape->detail == platform::RenderDetail::Storey)
            roof = std::max(roof, shape->worldBounds().max().y);
    }
    const Vec3 middle = stage.board().GetPositionBasedOnIndex({1, 1});
    const Vec3 forward = platform::normalized(Vec3{0.0f, -1.0f, 1.0f});
    const host::HintArrowPlacement at =
        host::placeHintArrow(stage.board(), Direction::Down, forward);
    EXPECT_NEAR(at.position.x, middle.x, 1e-4f);
    EXPECT_NEAR(at.position.z, middle.z, 1e-4f);
    // The position is the arrow's centre, and the arrow is tilted towards the camera. One end
    // therefore hangs lower by half the length times the slope: with direction.y at 0.707, about
    // 0.35 of the length. The absolute value covers a tilt either way.
    const float lowestEnd = at.position.y - 0.5f * at.length * std::abs(at.direction.y);
    EXPECT_GT(lowestEnd, roof) << "its lower end clears the three-floor tower";
}

TEST(HintArrowPlacementTest, GrowsWithTheBoardAlongTheSwipe) {
    // Three cells in the row here against seven in the wide board below.
    host::Stage small(board(R"("r1 . r1")"));
    const float smallLength =
        host::placeHintArrow(small.board(), Direction::Right, std::nullopt).length;
    host::Stage wide(board(R"("r1 . . . . . r1")"));
    const host::HintArrowPlacement wideArrow =
        host::placeHintArrow(wide.board(), Direction::Right, std::nullopt);
    EXPECT_GT(wideArrow.length, smallLength);
    EXPECT_EQ(wideArrow.width,
              host::placeHintArrow(small.board(), Direction::Right, std::nullopt).width)
        << "as wide as the cells, whatever the board";
    // A board of one row has no step up or down to measure: the world axis stands in.
    EXPECT_EQ(host::placeHintArrow(wide.board(), Direction::Up, std::nullopt).direction,
              (Vec3{0.0f, 0.0f, 1.0f}));
}

}  // namespace
