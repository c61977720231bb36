#pragma once

// How a value that this process changed joins what another process wrote to the same store
// in the meantime. Each rule sees three values: the one this process last read from the
// file (`base`), the one it has now (`ours`) and the one the file holds now (`theirs`).
// When the file holds no value, this process's stands; a counter with no base counts from 0.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Merge {
    Ours,   // this process's value replaces the other's (the rule for any key not named)
    Add,    // a counter: the other's value moved on by this process's change (saturating)
    Least,  // a best mark, lower being better: the lower of the two
};

std::int32_t mergedValue(Merge rule, std::optional<std::int32_t> base, std::int32_t ours,
                         std::optional<std::int32_t> theirs);

// A value that another writer's change made other than this process set it: `ours` is what
// this process set, `kept` what the store holds now.
struct MovedOn {
    std::string key;
    std::int32_t ours = 0;
    std::int32_t kept = 0;
};

// Which rule holds for which keys: a key by its name, or every key under a prefix.
class MergeRules {
public:
    MergeRules& key(std::string name, Merge rule);
    MergeRules& prefix(std::string start, Merge rule);
    Merge of(std::string_view key) const;

private:
    struct Rule {
        std::string match;
        bool isPrefix;
        Merge merge;
    };
    std::vector<Rule> rules_;
};

}  // namespace platform
