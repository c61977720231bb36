#pragma once

// A warning written once per owner: a designer hears about a missing piece of content the
// first time it matters, not on every landing. A new owner (the next run's tuning values,
// a new director) is told again.

#include <memory>
#include <string_view>

#include "platform/Handle.h"

class WarningLatch {
public:
    // Writes `message` at warning level unless this latch has already done so for `owner`.
    void warn(const platform::Trackable& owner, std::string_view message);

private:
    std::weak_ptr<const void> owner_;
    bool used_ = false;
};
