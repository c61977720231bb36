#pragma once

// Turns one finger stroke into one of the four directions: the one along the stroke's longer
// axis. Screen space: pixels, origin at the lower-left corner, y up.
//
// One finger strokes at a time: the finger that goes down while no other is followed is
// judged from where it went down when it comes up; fingers that go down while it is on the
// screen (a thumb resting on the phone's edge) are ignored, down and up, so they never turn
// its swipe. A finger-up that no finger-down came before is judged from LastPos.

#include <optional>
#include <vector>

#include "format/Direction.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/TouchInput.h"

namespace Components {

class SwipeGesture : public platform::Component {
public:
    platform::Event<Direction> OnSwipe;
    // Where the finger being followed went down, in pixels; (0, 0) until the first one.
    platform::Vec2 LastPos{};
    // The distance a stroke must exceed along its main axis to count, in pixels.
    float threshold = 0.0f;

    // Listens to the touch layer's finger-down and finger-up; calling it twice listens twice.
    // Once the gesture is destroyed the touch layer no longer reaches it.
    void Initialize();
    void DeInitialize();

private:
    void SwipeInitialize();
    void SwipeDeInitialize();
    void SavePosition(const platform::Finger& finger);
    void HandleInput(const platform::Finger& finger);
    float VerticalMove(platform::Vec2 newPos) const;
    float HorizontalMove(platform::Vec2 newPos) const;
    void VerticalSwipe(platform::Vec2 newPos);
    void HorizontalSwipe(platform::Vec2 newPos);
    void SwipeUp();
    void SwipeDown();
    void SwipeRight();
    void SwipeLeft();

    std::optional<int> followed_;  // the finger whose stroke counts, while it is down
    std::vector<int> ignored_;     // fingers that went down while it was
};

}  // namespace Components
