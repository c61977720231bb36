#include "render/gl/ParticlePass.h"

#include "render/gl/Shaders.h"

namespace render::gl {

ParticlePass::ParticlePass()
    : program_("particle", shaders::kParticleVertex, shaders::kParticleFragment),
      vertexArray_(makeVertexArray()),
      corners_(makeBuffer()),
      instances_(makeBuffer()) {
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), byteOffset(0));
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(0));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(4 * sizeof(float)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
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
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uView"), 1, GL_FALSE, view.data());
    glUniformMatrix4fv(program_.uniform("uProjection"), 1, GL_FALSE, projection.data());
    glBindVertexArray(vertexArray_.get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(scene.sprites.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.instances += static_cast<int>(scene.sprites.size());
    stats.triangles += 2 * static_cast<long long>(scene.sprites.size());
}

}  // namespace render::gl
