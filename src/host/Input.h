#pragma once

// Input as a finger gives it, for hosts that play the game from keys, scripts or tests:
// a tap on the shown view's button, and a swipe stroked from the middle of the screen.
// These only queue finger events on the world's touch layer; the next frame delivers
// them, exactly as it delivers a real finger's, so the game cannot tell the difference.

#include "format/Direction.h"
#include "platform/Math.h"

namespace platform {
class UiButton;
class World;
}  // namespace platform

namespace host {

// The length of every stroke made here, in screen pixels: well past the swipe gesture's
// threshold (50 pixels in the shipped content) and on the screen of any window.
inline constexpr float kStrokePixels = 200.0f;

// The button a finger can tap now, the shown view's (start, next level, try again): the
// first that accepts taps, has a place on the screen and stands for no action of its own
// (the in-game view's undo, retry and hint buttons have keys of their own). Null when there
// is none (between views, during a load, while a level plays).
platform::UiButton* shownButton(platform::World& world);

// Queues a finger down and up at the centre of the shown view's button and returns the
// button; queues nothing and returns null when no button can be tapped.
platform::UiButton* tapShownButton(platform::World& world);

// Where a swipe's stroke starts, the middle of the screen, and where it ends.
platform::Vec2 strokeStart(const platform::World& world);
platform::Vec2 strokeEnd(const platform::World& world, Direction direction);

// Queues a whole stroke, finger down and up, for the next frame.
void queueSwipe(platform::World& world, Direction direction);

}  // namespace host
