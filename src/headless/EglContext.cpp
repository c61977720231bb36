/*
 * Owns an OpenGL ES 3.1 context without a window or any surface, on Mesa's surfaceless display.
 * The constructor leaves it current on the calling thread or throws EglError. EGL allows a context
 * to be current on one thread at a time, so to hand it over, call releaseCurrent on the old thread
 * before makeCurrent on the new one.
 */
#include "headless/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace headless {
namespace {

// Reading the error also resets it, so this must run right after the failed call. The digits are
// built from the lowest up: 12296 gives 8, 0, 0, 3 and reads "3008".
std::string eglStep(const char* what) {
    return std::string("EGL: ") + what + " failed (error 0x" + [] {
        static const char* digits = "0123456789abcdef";
        std::string hex;
        for (EGLint e = eglGetError(); e > 0; e /= 16)
            hex.insert(hex.begin(), digits[e % 16]);
        return hex.empty() ? std::string("0") : hex;
    }() + ")";
}

}  // namespace

EglContext::EglContext() {
    EGLDisplay display =
        eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        throw EglError("EGL: no surfaceless display (is Mesa's libegl-mesa0 installed?)");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) throw EglError(eglStep("eglInitialize"));
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        throw EglError(eglStep("eglBindAPI(OpenGL ES)"));
    }
    // The surface type is named because EGL otherwise asks for window support. No pbuffer is ever
    // created.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed with no match at all, so the count has to be checked too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        throw EglError("EGL: no OpenGL ES 3 configuration on the surfaceless display");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        throw EglError(eglStep("eglCreateContext(OpenGL ES 3.1)"));
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // The message is built before the context is destroyed, as that call would replace the
        // error code. The destruction is needed here because a constructor that throws never runs
        // its destructor.
        const std::string message = eglStep("eglMakeCurrent without a surface");
        eglDestroyContext(display, context);
        throw EglError(message);
    }
    context_ = context;
}

EglContext::~EglContext() {
    // A context that is still current is only marked for deletion, so it is unbound first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display stays initialised: terminating it unloads Mesa's driver, and the driver's
    // process-wide allocations would then reach LeakSanitizer's report from a library it
    // can no longer name (and so not suppress). EGL displays are per process anyway; the
    // next context reuses it.
    eglReleaseThread();
}

void EglContext::releaseCurrent() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglReleaseThread();
}

void EglContext::makeCurrent() {
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        throw EglError(eglStep("eglMakeCurrent without a surface"));
}

std::string EglContext::rendererName() const {
    const auto* name = glGetString(GL_RENDERER);
    // A null name becomes an empty string, since a std::string must not be built from null.
    return name ? reinterpret_cast<const char*>(name) : "";  // NOLINT: GL returns bytes
}

}  // namespace headless
