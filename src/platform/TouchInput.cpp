/*
 * Holds finger events until deliver() replays them in arrival order, tracking the fingers that are
 * down so that an up event can tell a tap from a drag.
 */
#include "platform/TouchInput.h"

#include <algorithm>
#include <utility>

namespace platform {

void TouchInput::queueFingerDown(int index, Vec2 screenPosition) {
    queue_.push_back({true, index, screenPosition});
}

void TouchInput::queueFingerUp(int index, Vec2 screenPosition) {
    queue_.push_back({false, index, screenPosition});
}

void TouchInput::deliver() {
    // Empties the queue before any listener runs, so an event queued by a listener waits for the
    // next deliver() and cannot disturb this loop.
    const std::vector<Pending> batch = std::exchange(queue_, {});
    for (const Pending& event : batch) {
        if (event.down) {
            Finger finger{event.index, event.position, event.position};
            // A repeated down for an index replaces the old entry, so its start position is the
            // latest one.
            std::erase_if(fingersDown_, [&](const Finger& f) { return f.index == event.index; });
            fingersDown_.push_back(finger);
            onFingerDown.raise(finger);
            continue;
        }
        Finger finger{event.index, event.position, event.position};
        const auto found = std::find_if(fingersDown_.begin(), fingersDown_.end(),
                                        [&](const Finger& f) { return f.index == event.index; });
        if (found != fingersDown_.end()) {
            finger.startPosition = found->startPosition;
            fingersDown_.erase(found);
        }
        onFingerUp.raise(finger);
        const Vec2 moved = finger.screenPosition - finger.startPosition;
        // Comparing squares avoids a root: a move of (3, 4) gives 25, a tap when tapDistance is 5.
        if (moved.x * moved.x + moved.y * moved.y <= tapDistance * tapDistance) {
            onFingerTap.raise(finger);
        }
    }
}

}  // namespace platform
