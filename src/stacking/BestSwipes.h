#pragma once

// The fewest swipes a player has finished each level in, kept in the engine's persistent
// store beside the level number and the total score, under a key of its own per level file:
// "Skystack_Best_08-double-up". A worse result never replaces a better one.

#include <cstdint>
#include <optional>
#include <string>

class BestSwipes {
public:
    BestSwipes() = delete;

    static constexpr const char* kKeyPrefix = "Skystack_Best_";

    // The store's key for a level file's name without ".json".
    static std::string KeyOf(const std::string& levelFileName);
    // The best kept; none when nothing is, or what is kept is not a positive number.
    static std::optional<std::int32_t> Of(const std::string& levelFileName);
    // Keeps `swipes` when it beats the best kept (or none is kept); answers whether it did.
    static bool Record(const std::string& levelFileName, std::int32_t swipes);
};
