/*
 * Judges a stroke from two touch events: SavePosition stores the starting point when a finger goes
 * down, and HandleInput compares it with the point where that finger comes up, picks the longer
 * axis and raises OnSwipe. Between the events, followed_ and ignored_ remember which fingers are
 * down, so both listeners have to be added and removed together.
 */
#include "turn/SwipeGesture.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"

namespace Components {

void SwipeGesture::Initialize() {
    SwipeInitialize();
}

void SwipeGesture::DeInitialize() {
    SwipeDeInitialize();
}

void SwipeGesture::SwipeInitialize() {
    platform::TouchInput& touch = world()->touch();
    touch.onFingerDown.add(this, &SwipeGesture::SavePosition);
    touch.onFingerUp.add(this, &SwipeGesture::HandleInput);
}

void SwipeGesture::SwipeDeInitialize() {
    platform::TouchInput& touch = world()->touch();
    touch.onFingerDown.remove(this, &SwipeGesture::SavePosition);
    touch.onFingerUp.remove(this, &SwipeGesture::HandleInput);
}

void SwipeGesture::SavePosition(const platform::Finger& finger) {
    // A second finger-down from the followed finger itself passes this test and restarts the
    // stroke from its new position.
    if (followed_ && *followed_ != finger.index) {
        ignored_.push_back(finger.index);
        return;
    }
    followed_ = finger.index;
    LastPos = finger.screenPosition;
}

void SwipeGesture::HandleInput(const platform::Finger& finger) {
    // Ignored fingers are sorted out first because the followed one may already be up. With finger
    // 0 followed and finger 1 ignored, lifting 0 empties followed_; without this step, lifting 1
    // would then be judged from where 0 went down.
    if (const auto ignored = std::find(ignored_.begin(), ignored_.end(), finger.index);
        ignored != ignored_.end()) {
        ignored_.erase(ignored);
        return;
    }
    if (followed_ && *followed_ != finger.index) return;
    followed_.reset();
    const platform::Vec2 newPos = finger.screenPosition;
    const float dy = VerticalMove(newPos);
    const float dx = HorizontalMove(newPos);
    // Both comparisons are strict. With a threshold of 50, a stroke of 30 across and 80 up is
    // vertical, one of exactly 50 across is too short, and one of 70 by 70 raises nothing because
    // neither axis is longer.
    if (dy > threshold && dy > dx) {
        VerticalSwipe(newPos);
    } else if (dx > threshold && dx > dy) {
        HorizontalSwipe(newPos);
    }
}

float SwipeGesture::VerticalMove(platform::Vec2 newPos) const {
    return std::abs(LastPos.y - newPos.y);
}

float SwipeGesture::HorizontalMove(platform::Vec2 newPos) const {
    return std::abs(LastPos.x - newPos.x);
}

void SwipeGesture::VerticalSwipe(platform::Vec2 newPos) {
    // The sign is taken from the start to the end: y going from 100 to 180 gives +80, which is up.
    if (newPos.y - LastPos.y >= 0) {
        SwipeUp();
    } else {
        SwipeDown();
    }
}

void SwipeGesture::HorizontalSwipe(platform::Vec2 newPos) {
    if (newPos.x - LastPos.x >= 0) {
        SwipeRight();
    } else {
        SwipeLeft();
    }
}

void SwipeGesture::SwipeUp() {
    if (OnSwipe.hasListeners()) OnSwipe.raise(Direction::Up);
}
void SwipeGesture::SwipeDown() {
    if (OnSwipe.hasListeners()) OnSwipe.raise(Direction::Down);
}
void SwipeGesture::SwipeRight() {
    if (OnSwipe.hasListeners()) OnSwipe.raise(Direction::Right);
}
void SwipeGesture::SwipeLeft() {
    if (OnSwipe.hasListeners()) OnSwipe.raise(Direction::Left);
}

}  // namespace Components
