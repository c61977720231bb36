#pragma once

// Floating notices ("+100", "2x") that pop up where a building lands, drift upward and
// fade; the message also drives the score.

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace platform {
class World;
}

class Notifier : public platform::Component {
public:
    // Shows the notice in the current world (the newest live one) and moves its score.
    static void Notify(platform::Vec3 position, const std::string& message);
    // The same in the given world: motions pass their own, so that a second live world
    // (a tool's, a test's) neither shows their notices nor takes their points.
    static void Notify(platform::World& world, platform::Vec3 position, const std::string& message);

    // Raised with every message passed to Notify, before the notice appears; tools and
    // tests follow the notices through it.
    static inline platform::Event<platform::Vec3, const std::string&> Notified;
};
