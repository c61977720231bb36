#pragma once

// The backdrop behind the scene: a vertical gradient over every pixel that no shape has
// covered (it stands at the far plane, depth-tested against what was drawn before it).

#include <vector>

#include "render/Look.h"
#include "render/Viewport.h"
#include "render/gl/Program.h"

namespace render::gl {

class BackdropPass {
public:
    explicit BackdropPass(const Look& look);
    void draw(FrameStats& stats);
    // Its programs, sent to the driver but not yet checked (Program::check).
    std::vector<Program*> programs() { return {&program_}; }

private:
    Look look_;
    Program program_;
    VertexArray empty_;  // GLES draws need a vertex array bound, even with no attributes
};

}  // namespace render::gl
