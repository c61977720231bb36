#include "render/gl/BackdropPass.h"

#include "render/gl/Shaders.h"

namespace render::gl {

BackdropPass::BackdropPass(const Look& look)
    : look_(look),
      program_("backdrop", shaders::kBackdropVertex, shaders::kBackdropFragment),
      empty_(makeVertexArray()) {}

void BackdropPass::draw(FrameStats& stats) {
    // At the far plane, where the depth buffer was cleared to: the depth test keeps it to
    // the pixels no shape covers.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    program_.use();
    glUniform3f(program_.uniform("uTop"), look_.backdropTop.x, look_.backdropTop.y,
                look_.backdropTop.z);
    glUniform3f(program_.uniform("uBottom"), look_.backdropBottom.x, look_.backdropBottom.y,
                look_.backdropBottom.z);
    glUniform1f(program_.uniform("uBands"), static_cast<float>(shaders::kBackdropBands));
    glBindVertexArray(empty_.get());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (shaders::kBackdropBands + 1));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    ++stats.drawCalls;
    stats.triangles += 2 * shaders::kBackdropBands;
}

}  // namespace render::gl
