#pragma once

// A picture's GPU started on a thread of its own. The driver's start, the context and the
// picture's multisampled buffers (which the software driver clears as it makes them) take
// longer than booting and playing the game, which needs no GPU: a picture runs both side by
// side and takes the GPU over when it is ready to draw.
//
//   headless::OffscreenStart start(width, height);   // begins at once
//   ... boot and play the game ...
//   headless::OffscreenGpu& gpu = start.ready();     // current on this thread from now on

#include <future>
#include <memory>

#include "headless/EglContext.h"
#include "headless/OffscreenTarget.h"

namespace headless {

struct OffscreenGpu {
    EglContext context;
    OffscreenTarget target;

    OffscreenGpu(int width, int height) : target(width, height) {}
    // The target's objects belong to the context: whichever thread lets them go first makes
    // the context current there.
    ~OffscreenGpu() { context.makeCurrent(); }
    OffscreenGpu(const OffscreenGpu&) = delete;
    OffscreenGpu& operator=(const OffscreenGpu&) = delete;
};

class OffscreenStart {
public:
    OffscreenStart(int width, int height);
    // Waits for the thread, and lets the GPU go on this one when ready() was never asked.
    ~OffscreenStart();
    OffscreenStart(const OffscreenStart&) = delete;
    OffscreenStart& operator=(const OffscreenStart&) = delete;

    // Waits for the start and makes the context current on the calling thread. Rethrows what
    // the start threw (EglError, or std::runtime_error for a size the driver refuses).
    OffscreenGpu& ready();

private:
    std::future<std::unique_ptr<OffscreenGpu>> started_;
    std::unique_ptr<OffscreenGpu> gpu_;
};

}  // namespace headless
