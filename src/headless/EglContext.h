#pragma once

// An OpenGL ES 3 context with no display and no window, through Mesa's EGL surfaceless
// platform (EGL_MESA_platform_surfaceless): for pictures made on a machine without a
// screen, in tools and tests. The context is current on the calling thread from
// construction on, until it is released to be made current on another; draw into an
// OffscreenTarget.

#include <stdexcept>
#include <string>

namespace headless {

class EglError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EglContext {
public:
    // Throws EglError saying which step failed (no EGL, no surfaceless platform, no
    // OpenGL ES 3 context).
    EglContext();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // A context is current on one thread at a time: release it on the thread that made it
    // (which also frees that thread's EGL state), then make it current on the next.
    void releaseCurrent();
    // Throws EglError.
    void makeCurrent();

    // The GL_RENDERER string, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string rendererName() const;

private:
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace headless
