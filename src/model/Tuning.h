#pragma once

// The two numbers of the game's timing that the rules model needs: the order in which the
// landings of one swipe show their notices ("+100" adds, "2x" doubles) decides the score.
// The defaults are the shipped game's: its GlobalValues and the 60 frames a second on
// which `skystack sim` plays.

namespace model {

struct Tuning {
    // GlobalValues::buildingMovementTime, seconds; at 0 or less the game and the model fall
    // back on rules::kFallbackMovementTime.
    float buildingMovementTime = 0.5f;
    // The length of a frame, seconds. Copies of a double stack start to drop on the frame
    // after the one on which the stacking building's floors have landed.
    float frameSeconds = 1.0f / 60.0f;
};

}  // namespace model
