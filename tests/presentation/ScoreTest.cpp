/*
 * Checks the arithmetic of Score and how its label follows. The value changes inside AddValue or
 * DoubleValue and is read at once, while the label is read after enough simulated time for the
 * count-up to end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "presentation/PresentationStage.h"
#include "presentation/Score.h"

namespace {

using presentation_test::kFrame;
using presentation_test::Stage;
using presentation_test::StageOptions;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(ScoreAddValue, SaturatesAtThe32BitLimitsAndShowsPlainDigits) {
    struct Case {
        std::int32_t before;
        std::int32_t add;
        std::int32_t after;
        const char* shown;
    };
    // Sums past either limit stop there: kMax - 10 + 100 gives kMax, and kMin + 5 - 100 gives
    // kMin. Adding 0 still brings the label from "0" to "1234567", with no digit grouping.
    const Case cases[] = {
        {kMax - 10, 100, kMax, "2147483647"},  {kMax, kMax, kMax, "2147483647"},
        {kMin + 5, -100, kMin, "-2147483648"}, {-40, 30, -10, "-10"},
        {1234567, 0, 1234567, "1234567"},
    };
    for (const Case& c : cases) {
        Stage s;
        s.score->scoreValue = c.before;
        s.score->AddValue(c.add);
        EXPECT_EQ(s.score->scoreValue, c.after) << c.before << " + " << c.add;
        s.world.runFor(0.6f, kFrame);
        EXPECT_EQ(s.scoreLabel->text, c.shown) << c.before << " + " << c.add;
    }
}

TEST(ScoreAddValue, DoubleValueSaturatesToo) {
    Stage s;
    // Doubled, this would be 4,000,000,000, beyond the 32-bit maximum of 2,147,483,647.
    s.score->scoreValue = 2000000000;
    s.score->DoubleValue();
    EXPECT_EQ(s.score->scoreValue, kMax);
}

TEST(ScoreAddValue, TheLabelKeepsItsEditorTextUntilTheFirstCountUp) {
    Stage s;
    s.scoreLabel->text = "Score";
    s.world.runFor(0.5f, kFrame);
    EXPECT_EQ(s.scoreLabel->text, "Score");
}

TEST(ScoreAddValue, WithoutALabelTheValueStillMovesAndTheGapIsWarnedOnce) {
    Stage s(StageOptions{.score = false});
    // This Score sits on an object of its own with no label beside it. Both calls meet the gap,
    // but only the first warns.
    auto& score = s.world.createObject("Unlabelled").addComponent<Score>();
    platform::LogCapture log;
    score.AddValue(100);
    score.AddValue(100);
    EXPECT_EQ(score.scoreValue, 200);
    EXPECT_EQ(log.messages(platform::LogLevel::Warning).size(), 1u);
}

}  // namespace
