#include "render/gl/Fence.h"

namespace render::gl {

Fence::Fence() : sync_(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) {
    // Unflushed, the fence might wait in the client's queue and never be passed.
    glFlush();
}

Fence::~Fence() {
    if (sync_) glDeleteSync(sync_);
}

bool Fence::passed() {
    if (!sync_) return true;
    GLint status = GL_UNSIGNALED;
    glGetSynciv(sync_, GL_SYNC_STATUS, 1, nullptr, &status);
    if (status != GL_SIGNALED) return false;
    glDeleteSync(sync_);
    sync_ = nullptr;
    return true;
}

}  // namespace render::gl
