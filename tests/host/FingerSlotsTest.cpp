/*
 * Feeds sequences of touch ids to FingerSlots and compares the small numbers it hands out, counted
 * from 1. The table covers reuse of a freed number, a repeated down and an up without its down.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/FingerSlots.h"

namespace {

// A touch sequence: +id is a finger down, -id its up; each gets the number expected
// (0 for "none").
struct SlotCase {
    const char* name;
    std::vector<int> events;
    std::vector<int> numbers;
};

// In the third case finger 700 holds 1 and 900 holds 2; once 700 is up, 300 gets the freed 1 and
// not 3, while 900 keeps its 2.
const SlotCase kCases[] = {
    {"OneFingerIsOneFromDownToUp", {+700, -700}, {1, 1}},
    {"TwoFingersGetTwoNumbers", {+700, +900, -700, -900}, {1, 2, 1, 2}},
    {"AFreedNumberIsTakenAgain", {+700, +900, -700, +300, -300}, {1, 2, 1, 1, 1}},
    {"ALostUpKeepsTheNumberOnTheNextDown", {+700, +700, -700}, {1, 1, 1}},
    {"AnUpWithoutADownHasNoNumber", {-700, +700, -700, -700}, {0, 1, 1, 0}},
};

class Slots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(Slots, NumberTouchesFromOneUpward) {
    FingerSlots slots;
    std::vector<int> numbers;
    for (const int event : GetParam().events) {
        if (event > 0) {
            numbers.push_back(slots.down(event));
        } else {
            // An up for an unknown finger gives no number, which the table writes as 0; real
            // numbers start at 1, so the two cannot be confused.
            numbers.push_back(slots.up(-event).value_or(0));
        }
    }
    EXPECT_EQ(numbers, GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(FingerSlots, Slots, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SlotCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
