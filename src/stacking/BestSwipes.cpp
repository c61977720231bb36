/*
 * Keeps each level's best in the platform's current store; Record compares through Of, so an
 * unusable stored value counts as none.
 */
#include "stacking/BestSwipes.h"

#include "platform/Store.h"

std::string BestSwipes::KeyOf(const std::string& levelFileName) {
    return kKeyPrefix + levelFileName;
}

std::optional<std::int32_t> BestSwipes::Of(const std::string& levelFileName) {
    const std::optional<std::int32_t> kept = platform::currentStore().find(KeyOf(levelFileName));
    if (!kept || *kept <= 0) return std::nullopt;
    return kept;
}

bool BestSwipes::Record(const std::string& levelFileName, std::int32_t swipes) {
    const std::optional<std::int32_t> kept = Of(levelFileName);
    // A tie is no improvement: with 12 kept, 12 answers false and 11 is stored.
    if (kept && *kept <= swipes) return false;
    platform::currentStore().set(KeyOf(levelFileName), swipes);
    return true;
}
