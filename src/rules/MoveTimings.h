#pragma once

// The timings of a move, as the building motion plays them (presentation/BuildingMotion.cpp).
// The rules model's clock (model/MoveClock.cpp) counts the same seconds from them: the order
// of a swipe's notices, and with it the score, depends on when each landing ends. Written in
// single precision and in the motion's own order of operations, so that both get the same
// floats.

#include <cstdint>

namespace rules {

// The seconds a building takes to glide to its cell when the tuning gives none
// (GlobalValues::buildingMovementTime at 0 or less).
inline constexpr float kFallbackMovementTime = 0.5f;
// The hop of a stacking building onto the tower.
inline constexpr float kStackJumpTime = 0.3f;
// The wobble of every piece that lands on a tower.
inline constexpr float kLandingWobbleTime = 0.1f;
// Each carried floor, and then each copy of a double stack, follows the piece below it this
// share of the movement time later.
inline constexpr float kFloorLag = 0.1f;

// The lag of carried floor `floorIndex` (0: the one on the moving building).
constexpr float carriedFloorLag(int floorIndex) {
    return kFloorLag * static_cast<float>(floorIndex + 1);
}

// The glide of carried floor `floorIndex` beside the tower: a little longer than the moving
// building's own.
constexpr float carriedFloorMoveTime(float moveTime, int floorIndex) {
    return moveTime * (1.0f + carriedFloorLag(floorIndex));
}

// The hop of carried floor `floorIndex` onto the tower, after its glide.
constexpr float carriedFloorJumpTime(float moveTime, int floorIndex) {
    return moveTime * carriedFloorLag(floorIndex) + kStackJumpTime;
}

// The drop of copy `copyIndex` of a double stack whose building carried `carriedFloors`
// floors, from the moment the copies start.
constexpr float copyDropTime(float moveTime, std::int64_t carriedFloors, std::int64_t copyIndex) {
    return static_cast<float>(carriedFloors + copyIndex + 1) * moveTime * kFloorLag +
           kStackJumpTime;
}

}  // namespace rules
