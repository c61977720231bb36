/*
 * Builds boards from rows of text with BoardHarness and checks the state behind them: cell and
 * building indexes, the fixes made when a building is created, move listeners and walks up a
 * tower. The harness initialises the board unless told not to, and a test may then alter indexes
 * or links by hand before moving or walking. The GlobalValues tests use a bare world instead and
 * check which tuning values are replaced by fallbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "board/BoardBuilder.h"
#include "board/BoardNotation.h"
#include "board/GlobalValues.h"
#include "board/GridUnitNormal.h"
#include "platform/ParticleEffect.h"
#include "platform/Physics.h"
#include "platform/Renderer.h"
#include "support/BoardHarness.h"

namespace {
using testing_support::BoardHarness;
using testing_support::BoardOptions;

TEST(BoardModel, InitialiseIndexesCellsAndBuildingsThroughTheProbes) {
    BoardHarness h({"r1 . . .", ". . . #", "b1 . . g2+b1"});
    EXPECT_EQ(h.grid->gridHeight, 3);
    EXPECT_EQ(h.grid->gridWidth, 4);
    // An index is row first, then column, both from zero: {1, 3} is the last cell of the second
    // row.
    EXPECT_EQ(h.grid->GridUnits()[1][3]->index, (GridIndex{1, 3}));
    EXPECT_EQ(h.grid->GridUnits()[1][3]->type(), Scripts::Types::GridType::Obstacle);
    // The tower g2+b1 counts once, through its bottom floor; the b1 on top is not free and has no
    // entry.
    ASSERT_EQ(h.grid->Buildings().size(), 3U) << "free buildings only, in reading order";
    EXPECT_EQ(h.grid->Buildings()[0]->buildingIndex, (GridIndex{0, 0}));
    EXPECT_EQ(h.grid->Buildings()[1]->buildingIndex, (GridIndex{2, 0}));
    EXPECT_EQ(h.grid->Buildings()[2]->buildingIndex, (GridIndex{2, 3}));
    EXPECT_EQ(h.board(), (std::vector<std::string>{"r1 . . .", ". . . #", "b1 . . g2+b1"}));
}

TEST(BoardModel, ABuildingWithNoCellBelowTakesItsTruncatedWorldPosition) {
    BoardOptions layoutOnly;
    // Initialisation is held back so that the building can be moved off the cells before it looks
    // for the one below it.
    layoutOnly.initialize = false;
    BoardHarness h({"r1 ."}, layoutOnly);
    Building& lost = *h.grid->Buildings()[0];
    lost.transform().setPosition({3.7f, 0.0f, -1.2f});
    lost.Initialize();
    // World x gives the first index and z the second, cut towards zero: 3.7 becomes 3 and -1.2
    // becomes -1, where rounding down would give -2.
    EXPECT_EQ(lost.buildingIndex, (GridIndex{3, -1}));
}

TEST(BoardModel, BuildingCreationFixesTheLevelAndKeepsTrailsOnTheGroundOnly) {
    testing_support::registerTypes();
    platform::World world;
    struct Case {
        std::int32_t level;
        float floorHeight;
        std::int32_t expectedLevel;
        bool keepsTrail;
    };
    // Levels 0 and -5 are raised to 1 and 3 stays. Floor heights 0 and 0.5 still count as the
    // ground, while 0.6 does not and loses the trail.
    for (const Case c :
         {Case{0, 0.0f, 1, true}, Case{-5, 0.5f, 1, true}, Case{3, 0.6f, 3, false}}) {
        // A building as a template holds it: child 0 shows the colour, child 1 holds the trail.
        platform::Template tpl("building");
        auto& building = tpl.root().addComponent<Building>();
        building.level = c.level;
        building.floorHeight = c.floorHeight;
        building.color = {0.2f, 0.4f, 0.6f, 1.0f};
        tpl.root()
            .adoptChild(platform::SceneObject::createDetached("Body"))
            .addComponent<platform::Renderer>();
        platform::SceneObject& trail =
            tpl.root().adoptChild(platform::SceneObject::createDetached("Trail"));
        trail.adoptChild(platform::SceneObject::createDetached("Sparks"))
            .addComponent<platform::ParticleEffect>();

        // The fields were set on the template, and the checks read the copy straight after it is
        // made, with no frame run in between.
        platform::SceneObject& made = world.instantiate(tpl.root());
        const auto* created = made.getComponent<Building>();
        EXPECT_EQ(created->level, c.expectedLevel) << "level " << c.level;
        EXPECT_EQ(created->trail.live(), c.keepsTrail) << "floor height " << c.floorHeight;
        if (c.keepsTrail) {
            EXPECT_FALSE(created->trail->isPlaying()) << "trails start stopped";
        }
        // The body's renderer was given no colour in the template, so a match shows that creation
        // passed the building's colour on.
        EXPECT_EQ(made.getComponentInChildren<platform::Renderer>(true)->material.color,
                  building.color);
    }
}

TEST(BoardModel, TwoBuildingsOnOneIndexMoveTheEarlierOneOnly) {
    BoardHarness h({"r1 . b1 ."});
    Building& blue = *h.grid->Buildings()[1];
    blue.buildingIndex = {0, 0};  // both claim the first cell
    h.move(Direction::Right);
    // Red slides the whole row to column 3: with blue's index changed, no building claims column 2
    // any more.
    EXPECT_EQ(h.grid->Buildings()[0]->buildingIndex, (GridIndex{0, 3}));
    EXPECT_EQ(blue.buildingIndex, (GridIndex{0, 0}));
}

TEST(BoardModel, UnsubscribingLeavesStackedBuildingsListening) {
    BoardHarness h({"r1 r1 b1 ."});
    // The references are taken before the move because Buildings() lists free buildings only, so
    // positions in it can shift once one red is stacked on the other.
    Building& climber = *h.grid->Buildings()[0];
    Building& blue = *h.grid->Buildings()[2];
    h.move(Direction::Right);
    h.settle();
    h.grid->UnSubscribeFromActions();
    // The stacked red has left the free list that unsubscribing goes through, so its listener
    // stays, while blue, still free, loses its own.
    EXPECT_EQ(climber.OnMovementDone.listenerCount(), 1U);
    EXPECT_EQ(blue.OnMovementDone.listenerCount(), 0U);
}

TEST(BoardModel, EveryWalkUpATowerThatBadContentLoopedComesToAnEnd) {
    BoardHarness h({"r1+b1 . g1"});
    Building& bottom = *h.grid->Buildings()[0];
    // The links now run red, blue, red, blue without end, so each walk must stop at
    // kMaxTowerFloors by itself instead of waiting for an empty link.
    bottom.stackedBuilding->stackedBuilding = &bottom;  // the top floor points back down
    EXPECT_EQ(bottom.GetAllStackedBuildings().size(), Building::kMaxTowerFloors);
    EXPECT_GT(bottom.GetFinalStackPositionY(), 0.0f) << "the climb to the top ends";
    const std::string tower = describeTower(bottom, h.level);
    // Floors are joined by '+', so a tower has one floor more than it has signs.
    EXPECT_EQ(static_cast<std::size_t>(std::count(tower.begin(), tower.end(), '+')) + 1,
              Building::kMaxTowerFloors);
    EXPECT_EQ(tower.substr(0, 9), "r1+b1+r1+");
}

TEST(GlobalValuesTest, FallbacksApplyToValuesLeftTooSmallOrNotFinite) {
    struct Case {
        float moveTime, height, feedback;
        float expectedMoveTime, expectedHeight, expectedFeedback;
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // A height of 0.1 is replaced but 0.11 is kept. The non-finite rows matter because positive
    // infinity is not too small and NaN compares false with every limit, so a lower bound alone
    // would let both through.
    for (const Case c :
         {Case{0, 0.1f, 0.05f, 0.5f, 0.8f, 1.0f}, Case{0.3f, 0.11f, 0.2f, 0.3f, 0.11f, 0.2f},
          Case{inf, inf, inf, 0.5f, 0.8f, 1.0f}, Case{nan, nan, nan, 0.5f, 0.8f, 1.0f},
          Case{-inf, -inf, -inf, 0.5f, 0.8f, 1.0f}}) {
        platform::World world;
        platform::SceneObject& holder = world.createObject("tuning");
        // The holder stays inactive until the fields are filled in, so that activation checks this
        // case's values and not the defaults.
        holder.setActive(false);
        auto& values = holder.addComponent<GlobalValues>();
        values.buildingMovementTime = c.moveTime;
        values.buildingHeight = c.height;
        values.cameraFeedbackMagnitude = c.feedback;
        holder.setActive(true);
        EXPECT_EQ(&GlobalValues::Instance(), &values);
        EXPECT_FLOAT_EQ(values.buildingMovementTime, c.expectedMoveTime);
        EXPECT_FLOAT_EQ(values.buildingHeight, c.expectedHeight);
        EXPECT_FLOAT_EQ(values.cameraFeedbackMagnitude, c.expectedFeedback);
    }
}

TEST(GlobalValuesTest, OneMadeOnFirstUseRunsOnTheFallbacksWithoutTemplates) {
    platform::World world;
    // The world holds no GlobalValues yet, so this call creates the object. Nothing has set its
    // notifier or dust template, and code that uses them must cope with both being empty.
    GlobalValues& values = GlobalValues::Instance();
    EXPECT_EQ(values.object().name(), "GlobalValues");
    EXPECT_FLOAT_EQ(values.buildingMovementTime, 0.5f);
    EXPECT_FLOAT_EQ(values.buildingHeight, 0.8f);
    EXPECT_FLOAT_EQ(values.cameraFeedbackMagnitude, 1.0f);
    EXPECT_FALSE(values.notifier);
    EXPECT_FALSE(values.dustExplosion);
}

}  // namespace
