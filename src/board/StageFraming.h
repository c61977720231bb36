#pragma once

// Where the stage camera stands to show a board's whole island with sky around it. The
// camera looks down at its pitch; it is moved back until every corner of the island's
// grass top and the tip of its underside fit the screen area inside the margins, and then
// sideways and up or down so that the island sits midway between the area's margins. The
// board's far edge `above` the grass must fit too, for its towers. The area is the part of
// the screen that the views leave to the board (all of it, by default).

#include "platform/Math.h"
#include "platform/ui/Rect.h"

struct IslandExtent {
    float width = 1.0f;  // the grass top, along x
    float depth = 1.0f;  // the grass top, along z
    float below = 0.0f;  // how far the underside's tip reaches below the grass
    // How high above the grass the frame must still show, over the whole board: towers
    // the board starts with, and a storey more.
    float above = 0.0f;
};

struct StageFrame {
    float pitchDegrees = 50.0f;
    float fieldOfView = 35.0f;    // vertical, degrees
    float aspect = 9.0f / 16.0f;  // the whole screen's width over its height
    // The part of the screen the island is framed in, in shares of the screen ((0, 0) the
    // lower left corner, (1, 1) the upper right).
    platform::Rect area{0.0f, 0.0f, 1.0f, 1.0f};
    // Shares of the screen kept clear inside the area: each side, the top, the bottom.
    float sideMargin = 0.05f;
    float topMargin = 0.14f;
    float bottomMargin = 0.1f;
};

struct StagePose {
    platform::Vec3 position;  // relative to the grass top's centre
    platform::Quat rotation;
};

StagePose frameIsland(const IslandExtent& island, const StageFrame& frame = {});

// Where a point relative to the grass top's centre lands on the screen of `frame`, in
// normalised device coordinates (-1 ... 1 across each axis), seen from `pose`.
platform::Vec2 projectOnStage(const StagePose& pose, const StageFrame& frame, platform::Vec3 point);
