/*
 * Uploads one quad's corners once and records in a vertex array how the corners and the packed
 * instance vec4s are read; the instance buffer is only pointed at, so the pass may refill it
 * later.
 */
#include "render/gl/InstancedQuad.h"

namespace render::gl {

void setUpInstancedQuad(const VertexArray& vertexArray, const Buffer& corners,
                        const Buffer& instances, GLuint vec4sPerInstance) {
    const float quadCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(quadCorners), quadCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), byteOffset(0));
    glBindBuffer(GL_ARRAY_BUFFER, instances.get());
    // Two vec4s per instance give a stride of 32 bytes, with attribute 3 starting at byte 16.
    const auto stride = static_cast<GLsizei>(vec4sPerInstance * 4 * sizeof(float));
    for (GLuint i = 0; i < vec4sPerInstance; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(i * 4 * sizeof(float)));
        // Advances once per instance, so that all four corners read the same values.
        glVertexAttribDivisor(2 + i, 1);
    }
    glBindVertexArray(0);
}

}  // namespace render::gl
