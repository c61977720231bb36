#pragma once

// Keeps the stage camera framed on the board as it is now: on the part of the screen the
// views leave to it (platform::ViewColumn, all of the screen without one), with its tallest
// tower in the frame, and looking down steeply enough that no tower hides much of another.
// It starts at `pitchDegrees` and looks down more, up to `steepestPitch`, until every free
// tower shows at least `leastClearShare` of itself past the others (ClearSight.h), or as
// near to that as the steepest pitch comes.
//
// Worked out again whenever the screen, its area for the board or a tower (where it stands
// or will stand, how high it is) changes, within that frame on boards of the shipped sizes
// and over a few frames on the largest (StagePitchSearch); the camera is placed once the
// pose is found and the director's game camera follows it (TowerStackCameraHandler hears
// OnCameraPlaced).

#include <optional>
#include <vector>

#include "board/ClearSight.h"
#include "board/StageFraming.h"
#include "board/StagePitchSearch.h"
#include "platform/Component.h"
#include "platform/Event.h"

class StageFit : public platform::Component {
public:
    // The island as built.
    float islandWidth = 1.0f;
    float islandDepth = 1.0f;
    float islandBelow = 0.0f;
    // A building's footprint and a storey's height.
    float buildingSide = 0.8f;
    float storeyHeight = 0.8f;
    float pitchDegrees = 50.0f;
    float steepestPitch = 80.0f;
    float leastClearShare = 0.6f;

    // The frame for a screen `aspect` wide over high whose `area` (shares of the screen)
    // is the board's, with these towers (relative to the grass top's centre).
    StagePose poseFor(float aspect, platform::Rect area, const std::vector<TowerBox>& towers) const;

    // Raised whenever a fit has placed its camera, so that the cameras that follow it follow
    // in the same frame.
    static inline platform::Event<> OnCameraPlaced;

protected:
    void onUpdate(float deltaTime) override;

private:
    StagePitchSearch searchFor(float aspect, platform::Rect area,
                               std::vector<TowerBox> towers) const;

    std::vector<float> fittedTo_;
    std::optional<StagePitchSearch> search_;
};
