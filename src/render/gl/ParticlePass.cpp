/*
 * Packs each sprite into two vec4s and draws them all as instanced quads in one blended call. They
 * blend in the snapshot's order, as nothing is sorted here. The shapes must already be in the
 * bound framebuffer's depth buffer to hide the particles behind them, with the same view and
 * projection.
 */
#include "render/gl/ParticlePass.h"

#include "render/gl/InstancedQuad.h"
#include "render/gl/Shaders.h"

namespace render::gl {

ParticlePass::ParticlePass()
    : program_("particle", shaders::kParticleVertex, shaders::kParticleFragment),
      vertexArray_(makeVertexArray()),
      corners_(makeBuffer()),
      instances_(makeBuffer()) {
    setUpInstancedQuad(vertexArray_, corners_, instances_, 2);
}

void ParticlePass::draw(const SceneSnapshot& scene, const Mat4& view, const Mat4& projection,
                        FrameStats& stats) {
    if (scene.sprites.empty()) return;
    staging_.clear();
    for (const Sprite& s : scene.sprites) {
        staging_.insert(staging_.end(), {s.position.x, s.position.y, s.position.z, s.size,
                                         s.color.r, s.color.g, s.color.b, s.color.a});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)),
                 staging_.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the depth but do not write it; otherwise a near one would cut
    // its whole quad out of those drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uView"), 1, GL_FALSE, view.data());
    glUniformMatrix4fv(program_.uniform("uProjection"), 1, GL_FALSE, projection.data());
    glBindVertexArray(vertexArray_.get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(scene.sprites.size()));
    glBindVertexArray(0);
    // Clearing the depth buffer obeys this mask too, so it has to be on again for the next frame.
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.instances += static_cast<int>(scene.sprites.size());
    stats.triangles += 2 * static_cast<long long>(scene.sprites.size());
}

}  // namespace render::gl
