#pragma once

// The touch layer: finger-down and finger-up events with the finger's screen position.
// Hosts queue what the device reports; the world delivers the queue at the start of each
// frame (see World.h). Screen space is in pixels with the origin at the lower-left corner
// and y growing upward; hosts whose y grows downward flip it before queueing.

#include <vector>

#include "platform/Event.h"
#include "platform/Math.h"

namespace platform {

struct Finger {
    int index = 0;        // stable per finger from down to up; the mouse is finger 0
    Vec2 screenPosition;  // where the finger is now
    Vec2 startPosition;   // where it went down
};

class TouchInput {
public:
    Event<const Finger&> onFingerDown;
    Event<const Finger&> onFingerUp;
    // A finger-up that moved less than the tap distance from where it went down.
    Event<const Finger&> onFingerTap;

    void queueFingerDown(int index, Vec2 screenPosition);
    void queueFingerUp(int index, Vec2 screenPosition);

    // Raises the queued events in arrival order.
    void deliver();
    // Whether events wait for the next delivery.
    bool hasQueued() const { return !queue_.empty(); }

    float tapDistance = 10.0f;  // pixels

private:
    struct Pending {
        bool down;
        int index;
        Vec2 position;
    };
    std::vector<Pending> queue_;
    std::vector<Finger> fingersDown_;
};

}  // namespace platform
