#pragma once

// A board's swipes: a swipe gesture on the board's object, each of whose swipes queues the
// board's move (a MoveBuildingsCommand) on the command queue, while the board takes moves
// and until Stop. The board itself knows neither fingers nor the queue: whoever starts a
// board gives it its swipes, the stacking level as it starts its board, a stage as it lays
// one, and hears the gesture (Gesture().OnSwipe) for whatever else a swipe moves.

#include "board/Grid.h"
#include "format/Direction.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "turn/SwipeGesture.h"

class BoardSwipes : public platform::Component {
public:
    // How far a stroke must go along its main axis to count, in pixels.
    static constexpr float kSwipeThreshold = 50.0f;

    // The board's swipes, put on its object with their gesture the first time (the gesture
    // follows the touch layer's fingers from then on); a later Start takes them up again
    // after a Stop.
    static BoardSwipes& Start(Grid& grid);
    // From now on swipes queue no moves; the gesture still follows the fingers.
    void Stop();

    Components::SwipeGesture& Gesture() const { return *gesture_; }

private:
    // The gesture's swipe, as the board's move.
    void QueueMove(Direction direction);

    platform::Handle<Grid> grid_;
    platform::Handle<Components::SwipeGesture> gesture_;
    bool started_ = false;
};
