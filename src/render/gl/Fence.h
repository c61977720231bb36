#pragma once

// A mark in the GPU's command stream, and whether the GPU has got past it, asked without
// waiting: a browser's main thread that asks its GPU process anything that needs an answer
// (a program's link status, an error) waits until the process has worked through all that
// was sent before, so a host that looks at the fence first asks only once that is done.

#include "render/gl/Gl.h"

namespace render::gl {

class Fence {
public:
    // Marks the end of what has been sent so far, and sends it on.
    Fence();
    ~Fence();
    Fence(const Fence&) = delete;
    Fence& operator=(const Fence&) = delete;

    // Whether the GPU has done all that was sent before the fence.
    bool passed();

private:
    GLsync sync_ = nullptr;  // none once passed, or when the driver made none
};

}  // namespace render::gl
