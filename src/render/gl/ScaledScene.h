#pragma once

// A framebuffer of its own for the scene drawn at fewer pixels than the frame has, and the
// draw that stretches it over the frame (SceneScale.h says when). Its program is sent with
// the renderer's others; its storage is made on first use at the frame's size, and each
// smaller share draws into a corner of it, so that a change of share makes nothing anew (a
// browser's GPU process stalls for every framebuffer made, and again when asked whether it
// took one).

#include <vector>

#include "render/Viewport.h"
#include "render/gl/Program.h"

namespace render::gl {

class ScaledScene {
public:
    ScaledScene();
    std::vector<Program*> programs() { return {&stretch_}; }

    // Binds the scene's framebuffer (colour and depth), with room for a frame of
    // `frameWidth` x `frameHeight`, and sets the viewport to its `width` x `height` corner.
    void begin(int frameWidth, int frameHeight, int width, int height);
    // Asks whether the driver took the framebuffer made last, once: throws GlError when it
    // did not. Asking waits for a browser's GPU process, so the renderer asks at a frame drawn
    // at full size, where the wait shows as no hitch in a move.
    void checkStorage();
    // Draws what the scene's corner holds over all of `target`, `width` x `height`,
    // filtered, and leaves `target` bound with that viewport.
    void stretchInto(GLuint target, int width, int height, FrameStats& stats);

private:
    int roomWidth_ = 0;  // the storage's size
    int roomHeight_ = 0;
    int width_ = 0;  // the corner drawn into
    int height_ = 0;
    bool storageChecked_ = true;
    Texture colour_;
    Renderbuffer depth_;
    Framebuffer framebuffer_;
    Program stretch_;
    VertexArray empty_;
};

}  // namespace render::gl
