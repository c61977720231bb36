#pragma once

// A framebuffer of its own for the scene drawn at fewer pixels than the frame has, and the
// draw that stretches it over the frame (SceneScale.h says when). Made on first use and
// resized as the scene's size changes, so a renderer that never scales pays nothing.

#include <optional>

#include "render/Viewport.h"
#include "render/gl/Program.h"

namespace render::gl {

class ScaledScene {
public:
    // Binds the scene's framebuffer of `width` x `height` pixels (colour and depth) and sets
    // the viewport to all of it. Throws GlError when the driver refuses the framebuffer.
    void begin(int width, int height);
    // Draws what the scene's framebuffer holds over all of `target`, `width` x `height`,
    // filtered, and leaves `target` bound with that viewport.
    void stretchInto(GLuint target, int width, int height, FrameStats& stats);

private:
    int width_ = 0;
    int height_ = 0;
    Texture colour_;
    Renderbuffer depth_;
    Framebuffer framebuffer_;
    std::optional<Program> stretch_;
    VertexArray empty_;
};

}  // namespace render::gl
