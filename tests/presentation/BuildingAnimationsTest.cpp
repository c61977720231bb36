/*
 * Measures how BuildingAnimations::Delete lifts a tower away and destroys it. Each test links a
 * few buildings into a tower, calls Delete on the bottom one and lets watch run the world frame by
 * frame, noting when each building first stands at height 50 and when its object is gone. Nothing
 * may advance the world between Delete and watch, because watch counts its time from its own
 * start. The expected times are worked out from the movement time and the number of floors on top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/Building.h"
#include "presentation/BuildingAnimations.h"
#include "presentation/PresentationStage.h"

namespace {

using platform::Handle;
using presentation_test::kFrame;
using presentation_test::Stage;

class RemovalTest : public ::testing::Test {
protected:
    // A tower of `floors` buildings standing at `baseHeight`, bottom first.
    std::vector<Building*> tower(int floors, float baseHeight = 0.0f) {
        std::vector<Building*> out;
        for (int i = 0; i < floors; ++i) {
            platform::SceneObject& o = stage.world.createObject("Floor" + std::to_string(i));
            o.transform().setPosition({2, baseHeight + 0.8f * static_cast<float>(i), 3});
            Building& b = o.addComponent<Building>();
            b.floorHeight = baseHeight + 0.8f * static_cast<float>(i);
            // Links run upward only, from each floor to the one above, and the top floor's link
            // stays empty, which ends the chain.
            if (!out.empty()) out.back()->stackedBuilding = &b;
            out.push_back(&b);
        }
        return out;
    }

    // Seconds until each building has reached height 50 and until it is destroyed.
    struct Timings {
        std::vector<float> risen;
        std::vector<float> gone;
    };
    Timings watch(const std::vector<Building*>& buildings) {
        // The buildings are destroyed while they are being watched, so they are held by handles,
        // which turn null, and not by the raw pointers passed in.
        std::vector<Handle<platform::SceneObject>> refs;
        for (Building* b : buildings)
            refs.emplace_back(b->object());
        // -1 means not seen yet. It keeps the first sighting from being overwritten, and a
        // building that never rises or vanishes keeps it and fails the comparison.
        Timings t{std::vector<float>(refs.size(), -1.0f), std::vector<float>(refs.size(), -1.0f)};
        for (int frame = 0; frame <= 120; ++frame) {
            const float now = static_cast<float>(frame) * kFrame;
            for (std::size_t i = 0; i < refs.size(); ++i) {
                platform::SceneObject* o = refs[i].get();
                if (!o) {
                    if (t.gone[i] < 0) t.gone[i] = now;
                    continue;
                }
                // The state is read before the frame runs, so index 0 shows the tower right after
                // Delete, and something done on the first advance is recorded at exactly one
                // kFrame.
                if (t.risen[i] < 0 && std::abs(o->transform().position().y - 50.0f) < 1e-3f)
                    t.risen[i] = now;
            }
            stage.world.runFrame(kFrame);
        }
        return t;
    }

    Stage stage;
};

// Within one frame of the expected time, as the clock moves in whole frames.
void expectAbout(float actual, float expected, const char* what) {
    EXPECT_NEAR(actual, expected, kFrame + 1e-4f) << what;
}

TEST_F(RemovalTest, ALoneBuildingRisesToHeight50AndVanishesAfterItsMovementTimeAndATenth) {
    std::vector<Building*> lone = tower(1, 3.0f);
    BuildingAnimations::Delete(*lone[0]);
    const Timings t = watch(lone);
    expectAbout(t.risen[0], 0.5f,
                "risen");  // 50 is a height, not an offset: 3 + 50 is never reached
    expectAbout(t.gone[0], 0.6f, "gone");
}

TEST_F(RemovalTest, TheFloorsOnTopRiseFasterTheHigherTheyStand) {
    struct Case {
        int onTop;
        std::vector<float> rises;  // from the bottom floor on top upward
    };
    // With n floors on top the numbers follow T = 0.5 x (1 + 0.3 n), and the k-th floor on top
    // takes T x (1 - 0.3 k). For n = 2, T is 0.8, giving 0.8 x 0.7 = 0.56 and 0.8 x 0.4 = 0.32.
    const Case cases[] = {
        {1, {0.455f}},
        {2, {0.56f, 0.32f}},
        {3, {0.665f, 0.38f, 0.095f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onTop << " on top");
        std::vector<Building*> buildings = tower(1 + c.onTop);
        BuildingAnimations::Delete(*buildings[0]);
        EXPECT_EQ(buildings[0]->stackedBuilding.get(), buildings[1]);  // links stay as they were
        const Timings t = watch(buildings);
        expectAbout(t.risen[0], 0.5f, "bottom risen");
        expectAbout(t.gone[0], 0.6f, "bottom gone");
        for (std::size_t i = 0; i < c.rises.size(); ++i) {
            expectAbout(t.risen[i + 1], c.rises[i], "floor risen");
            expectAbout(t.gone[i + 1], c.rises[i] + 0.1f, "floor gone");
        }
    }
}

TEST_F(RemovalTest, ARiseTimeOfZeroOrLessCompletesAtOnce) {
    // With four on top the fourth's rise time is 1.1 x (1 - 1.2) = -0.22 s.
    std::vector<Building*> buildings = tower(5);
    // Here T is 0.5 x 2.2 = 1.1, so the first floor on top takes 1.1 x 0.7 = 0.77 and the third
    // 1.1 x 0.1 = 0.11.
    BuildingAnimations::Delete(*buildings[0]);
    const Timings t = watch(buildings);
    expectAbout(t.risen[1], 0.77f, "first on top");
    expectAbout(t.risen[3], 0.11f, "third on top");
    // Exact equality works because watch computes the same product, 1 x kFrame. The tenth of a
    // second before vanishing still applies to this floor.
    EXPECT_EQ(t.risen[4], kFrame);  // on the first advance
    expectAbout(t.gone[4], kFrame + 0.1f, "fourth gone");
}

TEST_F(RemovalTest, DeleteStackBuildingsReadsTheMovementTimeOfTheMoment) {
    // The value changes after the stage is built but before Delete, so a time stored at set-up
    // would give the 0.5 s results instead.
    stage.values->buildingMovementTime = 1.0f;
    std::vector<Building*> buildings = tower(2);
    BuildingAnimations::Delete(*buildings[0]);
    const Timings t = watch(buildings);
    expectAbout(t.risen[0], 1.0f, "bottom");
    expectAbout(t.risen[1], 0.91f, "on top");  // T = 1.3, 1.3 x 0.7
}

}  // namespace
