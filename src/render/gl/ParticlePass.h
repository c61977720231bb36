#pragma once

// Draws the snapshot's particles as soft camera-facing discs, blended over the shapes and
// hidden behind them, in one instanced draw.

#include <vector>

#include "render/SceneSnapshot.h"
#include "render/gl/Program.h"

namespace render::gl {

class ParticlePass {
public:
    ParticlePass();
    // Its programs, sent to the driver but not yet checked (Program::check).
    std::vector<Program*> programs() { return {&program_}; }
    void draw(const SceneSnapshot& scene, const Mat4& view, const Mat4& projection,
              FrameStats& stats);

private:
    Program program_;
    VertexArray vertexArray_;
    Buffer corners_;
    Buffer instances_;
    std::vector<float> staging_;
};

}  // namespace render::gl
