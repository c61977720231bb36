#pragma once

// How many of the framebuffer's pixels the scene is drawn at while something moves, chosen
// from how long moving frames take. A software rasteriser (or a weak GPU) pays for every
// pixel the shapes cover; when moves draw slower than the display shows them, the scene is
// drawn at a smaller share of the pixels in each axis and stretched over the frame, one step
// at a time down to kLowest, and goes back up a step once frames would keep clear of the
// budget at the larger share. Panels and text are always drawn at full size, and a frame
// that stands still is drawn again at full size (SceneRenderer), so only motion is softer.
//
// GL-free: the window feeds it the frames it times, the renderer reads scale().

#include <vector>

namespace render {

class SceneScaleGovernor {
public:
    static constexpr float kLowest = 0.5f;

    // `budgetMilliseconds`: a frame's time at the display's rate. `synced`: the swap waits
    // for the display, so a frame in time takes the whole budget and one late takes two.
    SceneScaleGovernor(double budgetMilliseconds, bool synced);
    // A governor that keeps `scale` whatever frames take (a player's or a benchmark's choice).
    static SceneScaleGovernor fixed(float scale);

    // A frame drawn while something moved took `milliseconds`, from its start to its showing.
    void moveFrameDrawn(double milliseconds);
    // The share of the pixels in each axis to draw moving frames at, in [kLowest, 1].
    float scale() const { return scale_; }

private:
    SceneScaleGovernor() = default;

    double budget_ = 0.0;
    double slowAbove_ = 0.0;
    bool adapts_ = false;
    float scale_ = 1.0f;
    std::vector<double> recent_;
};

}  // namespace render
