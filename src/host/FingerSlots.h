#pragma once

// Small finger numbers for a device's touch identifiers. Touch screens report each finger
// with an identifier of their own (large, reused, or arbitrary); the engine's touch layer
// wants a number that stays the same from a finger's down to its up. The mouse is finger 0;
// touches get 1, 2, ... the smallest number no finger down holds.

#include <cstdint>
#include <map>
#include <optional>

class FingerSlots {
public:
    // The number for a finger going down. A second down of an identifier that is already
    // down (its up was lost) keeps its number.
    int down(std::int64_t id);
    // The number of a finger coming up, which is free again afterwards; none for an
    // identifier that is not down.
    std::optional<int> up(std::int64_t id);

private:
    std::map<std::int64_t, int> held_;
};
