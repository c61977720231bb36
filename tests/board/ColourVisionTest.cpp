// Colour differences as every eye sees them: CIEDE2000 on Sharma, Wu and Dalal's published
// test pairs, and the simulated dichromacies where they are known to merge colours.

#include <gtest/gtest.h>

#include "board/ColourVision.h"

namespace {

// Each entry pairs two colours, given as L, a and b, with the CIEDE2000 difference expected
// between them.
struct Pair {
    Lab first, second;
    double difference;
};

// The tolerance of 1e-4 fits a table printed to four decimals. The pairs reach different branches
// of the formula: in the third, a is 2.49 and then -2.49 with b almost 0, so the two hues are
// nearly opposite and the mean hue depends on which way round the circle it is taken.
TEST(ColourVision, Ciede2000MatchesThePublishedTestData) {
    // Sharma, Wu and Dalal (2005), table 1: pairs 1, 7, 13, 17, 19, 25, 34.
    for (const Pair& p : {Pair{{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
                          Pair{{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
                          Pair{{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0011}, 7.2195},
                          Pair{{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
                          Pair{{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
                          Pair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                          Pair{{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082}})
        EXPECT_NEAR(ciede2000(p.first, p.second), p.difference, 1e-4);
}

TEST(ColourVision, SimulatedDichromaciesMergeWhatTheyAreKnownToMerge) {
    const platform::Color red{0.8f, 0.15f, 0.1f, 1.0f};
    const platform::Color green{0.2f, 0.6f, 0.15f, 1.0f};
    const platform::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    for (const Vision vision : kVisions) {
        const platform::Color seen = seenWith(white, vision);
        // Only the sum of the channels is compared, so the three share one allowance of 0.05.
        EXPECT_NEAR(seen.r + seen.g + seen.b, 3.0f, 0.05f) << nameOf(vision) << ": white stays";
    }
    // Half the normal difference is the yardstick for all three dichromacies, which keeps the test
    // independent of the absolute scale of the differences.
    const double normal = colourDifference(red, green, Vision::Normal);
    EXPECT_LT(colourDifference(red, green, Vision::Deuteranopia), normal / 2)
        << "red and green are close to one who lacks the green cones";
    EXPECT_LT(colourDifference(red, green, Vision::Protanopia), normal / 2);
    EXPECT_GT(colourDifference(red, green, Vision::Tritanopia), normal / 2)
        << "and stay apart to one who lacks the blue cones";
}

}  // namespace
