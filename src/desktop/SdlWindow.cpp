#include "desktop/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <string>

namespace desktop {
namespace {

// GL_KHR_robustness and GL_EXT_robustness: how a context learns of a GPU reset.
constexpr GLenum kResetNotificationStrategy = 0x8256;
constexpr GLint kLoseContextOnReset = 0x8252;
struct ResetQuery {
    const char* extension;
    const char* function;
};
constexpr ResetQuery kResetQueries[] = {
    {"GL_KHR_robustness", "glGetGraphicsResetStatusKHR"},
    {"GL_EXT_robustness", "glGetGraphicsResetStatusEXT"},
};

std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

std::string environment(const char* name) {
    const char* value = SDL_getenv(name);
    return value ? value : "";
}

// Why SDL found no display, from what the environment names.
std::string noDisplayReason() {
    const std::string x = environment("DISPLAY");
    const std::string wayland = environment("WAYLAND_DISPLAY");
    if (x.empty() && wayland.empty())
        return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    std::string reason = "no display answers";
    if (!x.empty()) reason += ": no X server at DISPLAY=" + x;
    if (!wayland.empty())
        reason += std::string(x.empty() ? ": " : ", and ") +
                  "no Wayland compositor at WAYLAND_DISPLAY=" + wayland;
    return reason;
}

}  // namespace

SdlWindow::SdlWindow(const WindowSettings& settings) {
    // Without a display named there is none to try (SDL's Wayland probe would only add a
    // line of its library's to standard error); with an X display named and no Wayland one,
    // SDL need not try Wayland.
    if (environment("SDL_VIDEODRIVER").empty() && environment("WAYLAND_DISPLAY").empty()) {
        if (environment("DISPLAY").empty()) throw WindowError(noDisplayReason());
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string x = environment("DISPLAY") + environment("WAYLAND_DISPLAY");
        throw WindowError(x.empty() ? sdlError("no display to open a window on")
                                    : noDisplayReason() + " (" + SDL_GetError() + ")");
    }
    // Without a display SDL falls back to drivers that draw where nobody sees it; take them
    // only when asked for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(noDisplayReason());
    }
    // Touch arrives as touch; SDL's mouse events made up from it would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        const std::string message = sdlError("cannot open a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(message);
    }
    SDL_SetWindowMinimumSize(window_, 180, 180);
    wantsVsync_ = settings.vsync;
    try {
        makeContext();
    } catch (const WindowError&) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
}

void SdlWindow::makeContext() {
    // A context that loses itself when the GPU resets, so that a reset is known and survived;
    // a driver without robustness gets a plain one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_ROBUST_ACCESS_FLAG);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION, SDL_GL_CONTEXT_RESET_LOSE_CONTEXT);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_RESET_NOTIFICATION,
                            SDL_GL_CONTEXT_RESET_NO_NOTIFICATION);
        context_ = SDL_GL_CreateContext(window_);
    }
    if (!context_) throw WindowError(sdlError("no OpenGL ES 3.0 context for the window"));
    resetStatus_ = nullptr;
    GLint strategy = 0;
    glGetIntegerv(kResetNotificationStrategy, &strategy);
    if (glGetError() == GL_NO_ERROR && strategy == kLoseContextOnReset) {
        for (const ResetQuery& query : kResetQueries) {
            if (!SDL_GL_ExtensionSupported(query.extension)) continue;
            resetStatus_ = reinterpret_cast<unsigned (*)()>(SDL_GL_GetProcAddress(query.function));
            if (resetStatus_) break;
        }
    }
    vsync_ = wantsVsync_ && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
}

bool SdlWindow::contextReset() const {
    return resetStatus_ && resetStatus_() != GL_NO_ERROR;
}

void SdlWindow::remakeContext() {
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    makeContext();
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    // SDL's video stays initialised until the process ends: quitting it unloads the X11
    // extension libraries it opened, whose per-display data Xlib never frees, and the
    // sanitizer build would report that memory with no stack to tell whose it is.
}

WindowMetrics SdlWindow::metrics() const {
    WindowMetrics m;
    SDL_GetWindowSize(window_, &m.windowWidth, &m.windowHeight);
    SDL_GL_GetDrawableSize(window_, &m.drawableWidth, &m.drawableHeight);
    // A minimised window can report nothing; keep the arithmetic meaningful.
    if (m.windowWidth < 1) m.windowWidth = 1;
    if (m.windowHeight < 1) m.windowHeight = 1;
    if (m.drawableWidth < 1) m.drawableWidth = m.windowWidth;
    if (m.drawableHeight < 1) m.drawableHeight = m.windowHeight;
    return m;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

std::uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(window_);
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace desktop
