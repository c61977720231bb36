#pragma once

// Floating notices ("+100", "2x") that pop up where a building lands, drift upward and
// fade; the message also drives the score.

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

class Notifier : public platform::Component {
public:
    static void Notify(platform::Vec3 position, const std::string& message);

    // Raised with every message passed to Notify, before the notice appears; tools and
    // tests follow the notices through it.
    static inline platform::Event<platform::Vec3, const std::string&> Notified;
};
