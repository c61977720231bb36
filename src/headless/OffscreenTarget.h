#pragma once

// A framebuffer of its own for headless drawing: multisampled colour and depth, resolved
// into plain RGBA pixels on read-back. Needs a current OpenGL ES 3.1 context.
//
// The resolve is a draw of our own (the samples of each pixel averaged by a small shader)
// rather than a multisampled blit: the driver's shader cache keeps our shader between runs,
// where a software driver builds its blit anew in every process, which costs a one-off
// picture more than the averaging itself. The same draw turns the rows top first.

#include <GLES3/gl31.h>

#include <cstdint>
#include <vector>

namespace headless {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first, 4 bytes a pixel

    // The pixel at (x, y) with y counted from the top; RGBA.
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

class OffscreenTarget {
public:
    // Throws std::runtime_error when the size is beyond what the driver allows.
    OffscreenTarget(int width, int height, int samples = 4);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Binds the framebuffer for drawing.
    void bind() const;
    // The pixels drawn so far.
    Image read() const;

private:
    void release();

    int width_;
    int height_;
    int samples_;
    GLuint drawFramebuffer_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint colour_ = 0;                 // multisampled texture
    GLuint renderbuffers_[2] = {0, 0};  // depth (multisampled), resolved colour
    GLuint resolveProgram_ = 0;
    GLuint emptyVertexArray_ = 0;
};

}  // namespace headless
