// What an eye sees of each tower past the others, and the camera that looks down steeply
// enough for a tall tower not to hide the one behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "board/ClearSight.h"
#include "board/StageFit.h"
#include "board/StagePitchSearch.h"

namespace {

using platform::Vec3;

constexpr Vec3 kEye{0, 8, -8};

TEST(ClearSight, ATallTowerHidesMostOfALowOneBehindItAndNothingBesideIt) {
    const TowerBox low{{0, 0, 1}, 0.8f, 0.8f};
    const TowerBox tall{{0, 0, 0}, 0.8f, 3.2f};
    const std::vector<float> behind = clearShares({low, tall}, kEye);
    ASSERT_EQ(behind.size(), 2u);
    EXPECT_LT(behind[0], 0.3f);
    EXPECT_FLOAT_EQ(behind[1], 1.0f) << "nothing stands in front of the tall one";

    const std::vector<float> aside = clearShares({low, {{3, 0, 0}, 0.8f, 3.2f}}, kEye);
    EXPECT_FLOAT_EQ(aside[0], 1.0f);
    EXPECT_TRUE(clearShares({}, kEye).empty());
}

// Whether any of `towers` but `self` crosses the segment, every one tried (slab test): what the
// shares are measured against, without the search's shortcuts.
bool anyCrosses(const std::vector<TowerBox>& towers, const TowerBox* self, Vec3 from, Vec3 to) {
    for (const TowerBox& box : towers) {
        if (&box == self) continue;
        const float h = box.side / 2;
        const std::array<float, 3> lo{box.base.x - h, box.base.y, box.base.z - h};
        const std::array<float, 3> hi{box.base.x + h, box.base.y + box.height, box.base.z + h};
        const std::array<float, 3> o{from.x, from.y, from.z};
        const std::array<float, 3> d{to.x - from.x, to.y - from.y, to.z - from.z};
        float enter = 0.0f, leave = 1.0f;
        bool hit = true;
        for (std::size_t a = 0; a < 3 && hit; ++a) {
            if (std::abs(d[a]) < 1e-9f) {
                hit = o[a] >= lo[a] && o[a] <= hi[a];
                continue;
            }
            float t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            hit = enter <= leave;
        }
        if (hit) return true;
    }
    return false;
}

// The roof's share that no other tower hides, every sample tried against every tower.
float roofShareByEveryTower(const std::vector<TowerBox>& towers, std::size_t i, Vec3 eye) {
    const TowerBox& t = towers[i];
    int seen = 0, all = 0;
    for (int s = 0; s < 6; ++s) {
        for (int u = 0; u < 6; ++u) {
            const Vec3 p{t.base.x - t.side / 2 + (s + 0.5f) * t.side / 6,
                         t.base.y + t.height + 1e-3f * t.side,
                         t.base.z - t.side / 2 + (u + 0.5f) * t.side / 6};
            ++all;
            if (!anyCrosses(towers, &t, p, eye)) ++seen;
        }
    }
    return static_cast<float>(seen) / static_cast<float>(all);
}

// The search skips the towers that cannot stand in the way; on crowded random boards, seen
// from above at every pitch the camera takes, whatever it skips hides nothing: a tower seen
// whole, or hidden in part, is so by every tower tried.
TEST(ClearSight, TheTowersItSkipsHideNothing) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> cell(-6, 6), floors(1, 12);
    for (int board = 0; board < 20; ++board) {
        std::vector<TowerBox> towers;
        for (int i = 0; i < 40; ++i)
            towers.push_back(
                {{cell(random) * 1.0f, 0, cell(random) * 1.0f}, 0.86f, floors(random) * 0.8f});
        for (const float pitch : {50.0f, 64.0f, 80.0f}) {
            const float rad = pitch * std::numbers::pi_v<float> / 180.0f;
            const Vec3 eye{1.5f, 30.0f * std::sin(rad), -30.0f * std::cos(rad)};
            const std::vector<float> shares = clearShares(towers, eye);
            for (std::size_t i = 0; i < towers.size(); ++i) {
                const float roof = roofShareByEveryTower(towers, i, eye);
                if (roof == 1.0f || roof == 0.0f) continue;  // compared where the answer is sharp
                EXPECT_LT(shares[i], 1.0f) << "board " << board << " tower " << i;
            }
            for (std::size_t i = 0; i < towers.size(); ++i) {
                if (shares[i] < 1.0f) continue;
                EXPECT_EQ(roofShareByEveryTower(towers, i, eye), 1.0f)
                    << "board " << board << " pitch " << pitch << " tower " << i
                    << ": seen whole, though a tower hides its roof";
            }
        }
    }
}

float pitchOf(const StagePose& pose) {
    const Vec3 forward = pose.rotation * Vec3{0, 0, 1};
    return std::asin(-forward.y) * 180.0f / std::numbers::pi_v<float>;
}

TEST(StageFit, LooksDownMoreOnlyWhileATowerHidesAnother) {
    StageFit fit;
    fit.islandWidth = 4.1f;
    fit.islandDepth = 4.1f;
    fit.islandBelow = 4.0f;
    const platform::Rect screen{0, 0, 1, 1};
    const std::vector<TowerBox> apart{{{-1.5f, 0, 1.5f}, 0.8f, 0.8f},
                                      {{1.5f, 0, -1.5f}, 0.8f, 2.4f}};
    EXPECT_NEAR(pitchOf(fit.poseFor(9.0f / 16.0f, screen, apart)), fit.pitchDegrees, 1e-3f);

    const std::vector<TowerBox> inLine{{{0, 0, 1}, 0.8f, 0.8f}, {{0, 0, 0}, 0.8f, 2.4f}};
    const StagePose steep = fit.poseFor(9.0f / 16.0f, screen, inLine);
    EXPECT_GT(pitchOf(steep), fit.pitchDegrees + 5.0f);
    EXPECT_LE(pitchOf(steep), fit.steepestPitch + 1e-3f);
    const std::vector<float> shares = clearShares(inLine, steep.position);
    EXPECT_GE(shares[0], fit.leastClearShare);
}

// However the search is spread over frames, it finds the same pose.
TEST(StagePitchSearch, FindsTheSamePoseWhateverItsShareOfEachFrame) {
    StageFit fit;
    fit.islandWidth = 9.0f;
    fit.islandDepth = 9.0f;
    std::vector<TowerBox> crowd;
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z)
            crowd.push_back({{x * 1.0f, 0, z * 1.0f}, 0.86f, ((x + 3 + z * 5) % 7 + 1) * 0.8f});
    const StagePose whole = fit.poseFor(9.0f / 16.0f, {0, 0, 1, 1}, crowd);

    IslandExtent island{fit.islandWidth, fit.islandDepth, fit.islandBelow, fit.storeyHeight};
    for (const TowerBox& t : crowd)
        island.above = std::max(island.above, t.height + fit.storeyHeight);
    StageFrame frame;
    frame.pitchDegrees = fit.pitchDegrees;
    StagePitchSearch search(island, frame, crowd, fit.steepestPitch, fit.leastClearShare);
    int frames = 1;
    while (!search.advance(1))
        ++frames;
    EXPECT_GT(frames, 1) << "spread over frames";
    EXPECT_EQ(search.pose().position.x, whole.position.x);
    EXPECT_EQ(search.pose().position.y, whole.position.y);
    EXPECT_EQ(search.pose().position.z, whole.position.z);
}

}  // namespace
