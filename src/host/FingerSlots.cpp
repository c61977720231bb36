/*
 * Gives each held touch identifier a small number and frees it when the finger lifts.
 */
#include "host/FingerSlots.h"

#include <algorithm>

int FingerSlots::down(std::int64_t id) {
    if (const auto found = held_.find(id); found != held_.end()) return found->second;
    int number = 1;
    // With 1 and 3 held, 1 is found taken and 2 is not, so 2 is given.
    while (std::any_of(held_.begin(), held_.end(),
                       [number](const auto& entry) { return entry.second == number; }))
        ++number;
    held_[id] = number;
    return number;
}

std::optional<int> FingerSlots::up(std::int64_t id) {
    const auto found = held_.find(id);
    if (found == held_.end()) return std::nullopt;
    const int number = found->second;
    held_.erase(found);
    return number;
}
