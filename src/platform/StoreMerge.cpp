/*
 * Settles one key that two writers may have changed: MergeRules picks the rule for the key, and
 * mergedValue applies it to the base, our value and theirs.
 */
#include "platform/StoreMerge.h"

#include <algorithm>
#include <limits>

namespace platform {

std::int32_t mergedValue(Merge rule, std::optional<std::int32_t> base, std::int32_t ours,
                         std::optional<std::int32_t> theirs) {
    if (!theirs) return ours;  // nobody else holds a value
    switch (rule) {
        case Merge::Add: {
            // 64 bits keep the sum from overflowing before the clamp. With base 5, ours 8 and
            // theirs 7, our change of 3 gives 10.
            const std::int64_t sum = std::int64_t{*theirs} + std::int64_t{ours} - base.value_or(0);
            return static_cast<std::int32_t>(
                std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
        }
        case Merge::Least:
            return std::min(*theirs, ours);
        case Merge::Ours:
            break;
    }
    return ours;
}

MergeRules& MergeRules::key(std::string name, Merge rule) {
    rules_.push_back({std::move(name), false, rule});
    return *this;
}

MergeRules& MergeRules::prefix(std::string start, Merge rule) {
    rules_.push_back({std::move(start), true, rule});
    return *this;
}

Merge MergeRules::of(std::string_view key) const {
    // The first matching rule in the order of adding wins, so an exact key must be added before a
    // prefix that covers it.
    for (const Rule& rule : rules_) {
        if (rule.isPrefix ? key.starts_with(rule.match) : key == rule.match) return rule.merge;
    }
    return Merge::Ours;
}

}  // namespace platform
