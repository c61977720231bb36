// How a change joins another writer's change of the same key.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/StoreMerge.h"

namespace {

using platform::Merge;
using platform::MergeRules;

// The three values stand for the state both writers started from (base), this writer's new value
// (ours) and the value now in the file (theirs). Add applies our step to their value: 5 + (4 - 3)
// = 6. A missing base counts as zero, so 1 + (1 - 0) = 2, but a value missing from the file leaves
// ours whole: 4, not the step of 1. At the top, 5 + kMost stays at kMost instead of overflowing.
TEST(StoreMerge, EachRuleJoinsBothChanges) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        Merge rule;
        std::optional<std::int32_t> base;
        std::int32_t ours;
        std::optional<std::int32_t> theirs;
        std::int32_t kept;
    };
    for (const Case& c : {
             Case{"a counter both moved on", Merge::Add, 3, 4, 5, 6},
             Case{"a counter nobody else moved", Merge::Add, 3, 4, 3, 4},
             Case{"a counter both started", Merge::Add, std::nullopt, 1, 1, 2},
             Case{"a counter the file lost", Merge::Add, 3, 4, std::nullopt, 4},
             Case{"a counter at the top", Merge::Add, 0, kMost, 5, kMost},
             Case{"a best mark beaten elsewhere", Merge::Least, 9, 7, 5, 5},
             Case{"a best mark beaten here", Merge::Least, 9, 5, 7, 5},
             Case{"ours over theirs", Merge::Ours, 1, 2, 3, 2},
         }) {
        // Names the row in a failure message, since one loop runs them all.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::mergedValue(c.rule, c.base, c.ours, c.theirs), c.kept);
    }
}

TEST(StoreMerge, RulesMatchKeysByNameOrPrefixAndOthersKeepOurs) {
    MergeRules rules;
    rules.key("level", Merge::Add).prefix("best_", Merge::Least);
    EXPECT_EQ(rules.of("level"), Merge::Add);
    EXPECT_EQ(rules.of("levels"), Merge::Ours) << "a name is not a prefix";
    EXPECT_EQ(rules.of("best_01.json"), Merge::Least);
    EXPECT_EQ(rules.of("muted"), Merge::Ours);
}

}  // namespace
