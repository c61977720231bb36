/*
 * Logs a message unless the latest owner warned was this same one, comparing life tokens by
 * ownership, not by address.
 */
#include "presentation/WarningLatch.h"

#include "platform/Log.h"

void WarningLatch::warn(const platform::Trackable& owner, std::string_view message) {
    const std::weak_ptr<const void> token = owner.lifeToken();
    const bool sameOwner = used_ && !owner_.owner_before(token) && !token.owner_before(owner_);
    if (sameOwner) return;
    used_ = true;
    owner_ = token;
    platform::Log::warning(message);
}
