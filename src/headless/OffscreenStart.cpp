/*
 * Builds the GPU objects on a worker thread and passes them through a future, so that the first
 * ready() only waits and makes the context current.
 */
#include "headless/OffscreenStart.h"

namespace headless {

OffscreenStart::OffscreenStart(int width, int height)
    : started_(std::async(std::launch::async, [width, height] {
          auto gpu = std::make_unique<OffscreenGpu>(width, height);
          // A context still current here could not be made current on another thread.
          gpu->context.releaseCurrent();
          return gpu;
      })) {}

OffscreenStart::~OffscreenStart() {
    if (!started_.valid()) return;
    try {
        gpu_ = started_.get();
    } catch (...) {  // NOLINT(bugprone-empty-catch): nothing was made, so nothing to let go
    }
}

OffscreenGpu& OffscreenStart::ready() {
    if (!gpu_) {
        gpu_ = started_.get();
        gpu_->context.makeCurrent();
    }
    return *gpu_;
}

}  // namespace headless
