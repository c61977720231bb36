/*
 * Passes hand-placed boxes to render::dressStoreys and checks the trims it appends after them. One
 * test counts roofs and ledges over whole arrangements, the other measures where a single roof and
 * ledge sit. Boxes are placed by their centres, so a storey's top and bottom lie half its height
 * from its position.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "render/StoreyDressing.h"

namespace {

using platform::Vec3;
using render::ShapeInstance;
using render::Trim;

// With the default height of 0.75 and centres 0.8 apart, one storey ends at 0.775 and the next
// begins at 0.825, a gap of 0.05 that still counts as joined.
ShapeInstance storey(Vec3 at, float height = 0.75f) {
    ShapeInstance s;
    s.shape = platform::ShapeKind::Box;
    s.detail = platform::RenderDetail::Storey;
    s.position = at;
    s.scale = {0.8f, height, 0.8f};
    return s;
}

std::size_t countOf(const std::vector<ShapeInstance>& shapes, Trim trim) {
    return static_cast<std::size_t>(std::count_if(
        shapes.begin(), shapes.end(), [&](const ShapeInstance& s) { return s.trim == trim; }));
}

TEST(StoreyDressing, OnlyTheTopStoreyOfABuildingHasARoofAndLedgesJoinTheStoreys) {
    // Stands right above the storey at x = 3 in its case, so that only its Plain detail keeps it
    // from being the next storey.
    ShapeInstance plainBox = storey({3, 1.2f, 0});
    plainBox.detail = platform::RenderDetail::Plain;
    ShapeInstance tilted = storey({0, 1.2f, 0});
    tilted.rotation = platform::Quat::angleAxis(90.0f, {1, 0, 0});
    struct Case {
        const char* name;
        std::vector<ShapeInstance> shapes;
        std::size_t roofs, ledges;  // ledges include each roof's housing
    };
    // A tower of three has two joints and one roof housing, hence three ledges. The falling copy
    // starts at 3.0 - 0.375 = 2.625, far above the lower top of 0.775, so the two count as
    // separate buildings.
    const Case cases[] = {
        {"one storey", {storey({0, 0.4f, 0})}, 1, 1},
        {"a tower of three, the gap between storeys closed",
         {storey({0, 0.4f, 0}), storey({0, 1.2f, 0}), storey({0, 2.0f, 0})},
         1,
         3},
        {"the same tower listed top first",
         {storey({0, 2.0f, 0}), storey({0, 1.2f, 0}), storey({0, 0.4f, 0})},
         1,
         3},
        {"neighbours side by side", {storey({0, 0.4f, 0}), storey({1, 0.4f, 0})}, 2, 2},
        {"a copy still falling from high above",
         {storey({0, 0.4f, 0}), storey({0, 3.0f, 0})},
         2,
         2},
        {"a storey half a cell off to the side",
         {storey({0, 0.4f, 0}), storey({0.45f, 1.2f, 0})},
         2,
         2},
        {"a plain box on top is no storey", {storey({3, 0.4f, 0}), plainBox}, 1, 1},
        {"a storey tipped on its side is not standing", {storey({0, 0.4f, 0}), tilted}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dressed = render::dressStoreys(c.shapes);
        ASSERT_TRUE(std::equal(c.shapes.begin(), c.shapes.end(), dressed.begin()))
            << "the shapes themselves come first, unchanged";
        EXPECT_EQ(countOf(dressed, Trim::Roof), c.roofs);
        EXPECT_EQ(countOf(dressed, Trim::Ledge), c.ledges);
    }
}

TEST(StoreyDressing, ARoofCapsTheTopOfItsStoreyAndALedgeFillsTheJoint) {
    const ShapeInstance lower = storey({0, 0.4f, 0}), upper = storey({0, 1.22f, 0});
    const auto dressed = render::dressStoreys({lower, upper});
    const auto find = [&](Trim trim) {
        // Takes the first match, so the ledge of the joint has to come before the roof's housing,
        // which is a ledge too.
        return *std::find_if(dressed.begin(), dressed.end(),
                             [&](const ShapeInstance& s) { return s.trim == trim; });
    };
    const ShapeInstance ledge = find(Trim::Ledge);
    const float lowerTop = 0.4f + 0.375f, upperBottom = 1.22f - 0.375f;
    EXPECT_LE(ledge.position.y - ledge.scale.y / 2, lowerTop);
    EXPECT_GE(ledge.position.y + ledge.scale.y / 2, upperBottom);
    EXPECT_GT(ledge.scale.x, lower.scale.x) << "the ledge stands out of the walls";
    const ShapeInstance roof = find(Trim::Roof);
    EXPECT_NEAR(roof.position.y - roof.scale.y / 2, 1.22f + 0.375f, 0.02f);
    EXPECT_EQ(roof.color, upper.color) << "seen from above, the roof shows the colour";
}

}  // namespace
