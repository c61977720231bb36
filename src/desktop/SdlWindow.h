#pragma once

// The desktop window: SDL2's video, one resizable high-DPI window and an OpenGL ES 3.0
// context current on the calling thread (the same API the browser build gets through
// WebGL2). The context and the window are released when the value goes away; SDL's video
// subsystem itself stays initialised until the process ends (see the destructor).

#include <stdexcept>
#include <string>

#include "host/WindowCoordinates.h"

struct SDL_Window;

namespace desktop {

// The window could not be opened: no display, no GL ES 3.0, ... The message says which.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSettings {
    std::string title = "Skystack";
    int width = 540;  // window units; portrait by default, like a phone
    int height = 960;
    bool vsync = true;
};

class SdlWindow {
public:
    explicit SdlWindow(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The window's size in units and its drawable's in pixels, as they are now.
    WindowMetrics metrics() const;
    // Whether the swap waits for the display (vsync was asked for and granted).
    bool vsync() const { return vsync_; }
    // The display's refresh rate in hertz, 60 when it does not say.
    int refreshRate() const;
    std::uint32_t id() const;
    // Shows the frame drawn into the context.
    void swap();

    // Whether the driver reset the context (a GPU reset, a driver update): everything the
    // GPU held is gone. Known only where the driver reports resets (a robust context that
    // loses itself on a reset); elsewhere always false.
    bool contextReset() const;
    // Replaces the context with a new one, current on this thread. Throws WindowError.
    void remakeContext();

    SDL_Window* handle() const { return window_; }

private:
    // A robust context where the driver offers one, else a plain one; resetStatus_ is set
    // when it reports resets.
    void makeContext();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool wantsVsync_ = true;
    bool vsync_ = false;
    unsigned (*resetStatus_)() = nullptr;  // glGetGraphicsResetStatus
};

}  // namespace desktop
