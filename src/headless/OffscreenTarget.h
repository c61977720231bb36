#pragma once

// A framebuffer of its own for headless drawing: multisampled colour and depth, resolved
// into plain RGBA pixels on read-back. Needs a current OpenGL ES 3 context.

#include <GLES3/gl3.h>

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
    int width_;
    int height_;
    GLuint drawFramebuffer_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint renderbuffers_[3] = {0, 0, 0};  // colour (multisampled), depth, resolved colour
};

}  // namespace headless
