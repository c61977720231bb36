/*
 * Draws shapes in flat colours that encode their group number, reads the frame back and counts the
 * pixels of each number. count() does the whole job in one call: it sizes the offscreen target,
 * packs the shapes of each mesh into a staging array for one instanced draw, then decodes the
 * pixels on the CPU. The target, the instance buffer and the staging memory are kept between
 * calls, and the host's framebuffer and viewport are put back at the end.
 */
#include "render/gl/IdPass.h"

#include <algorithm>
#include <string>

#include "render/gl/Shaders.h"

namespace render::gl {
namespace {

// The values packed in count() and its attribute table must both add up to this: 3 + 4 + 3 + 1 + 3
// = 14.
constexpr std::size_t kFloatsPerInstance = 14;  // position, rotation, scale, taper, group
constexpr GLsizei kStride = kFloatsPerInstance * sizeof(float);

// The detail the counts are drawn at: round shapes a little coarser than on screen change
// a count by a few pixels at their rims, not the share of a building that shows.
constexpr RoundDetail kCountDetail = RoundDetail::Sides16;

}  // namespace

IdPass::IdPass()
    : meshes_(makeMeshes()),
      instances_(makeBuffer()),
      program_("ids", shaders::kIdVertex, shaders::kIdFragment),
      colour_(makeTexture()),
      depth_(makeTexture()),
      framebuffer_(makeFramebuffer()) {
    program_.check();
}

// Reallocates only when the size changes, and records the new size last, so that a size the driver
// refused is tried again on the next call. Leaves this pass's framebuffer bound when it does
// reallocate.
void IdPass::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, depth_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw GlError("the driver cannot draw a " + std::to_string(width) + "x" +
                      std::to_string(height) + " frame of shape groups");
    }
    width_ = width;
    height_ = height;
}

std::vector<std::int64_t> IdPass::count(const std::vector<ShapeInstance>& shapes,
                                        const std::vector<std::uint32_t>& groups,
                                        std::size_t groupCount, const Mat4& viewProjection,
                                        int width, int height) {
    // Entry 0 takes the background and the shapes of no group, so there is at least one entry.
    std::vector<std::int64_t> counts(std::max<std::size_t>(groupCount, 1), 0);
    if (width <= 0 || height <= 0) return counts;
    GLint host = 0;
    // Read before resize(), which may bind this pass's own framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &host);
    GLint hostViewport[4];
    glGetIntegerv(GL_VIEWPORT, hostViewport);
    resize(width, height);

    // Needed even after resize(), which binds nothing when the size is unchanged.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, width, height);
    // glClear leaves the depth buffer as it was while the depth mask is off.
    glDepthMask(GL_TRUE);
    // Zero in the colour channels reads back as group 0.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Blending would mix two group numbers into a third.
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());

    // One instanced draw per mesh.
    for (std::size_t slot = 0; slot < kMeshSlots; ++slot) {
        staging_.clear();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const ShapeInstance& s = shapes[i];
            if (meshSlot(s.shape, kCountDetail) != slot) continue;
            // A shape beyond the end of groups counts as group 0. The number travels as two bytes:
            // 300 is sent as 44 / 255 and 1 / 255, and the readback joins 44 and 1 << 8 into 300
            // again.
            const std::uint32_t group = std::min(i < groups.size() ? groups[i] : 0u, kMaxGroup);
            staging_.insert(staging_.end(),
                            {s.position.x, s.position.y, s.position.z, s.rotation.x, s.rotation.y,
                             s.rotation.z, s.rotation.w, s.scale.x, s.scale.y, s.scale.z, s.taper,
                             static_cast<float>(group & 0xFF) / 255.0f,
                             static_cast<float>(group >> 8) / 255.0f, 0.0f});
        }
        if (staging_.empty()) continue;
        glBindVertexArray(meshes_[slot].vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)),
                     staging_.data(), GL_STREAM_DRAW);
        // Offsets are in floats and follow the order in which the values were packed.
        const struct {
            GLuint location;
            GLint size;
            std::size_t offset;
        } attributes[] = {{2, 3, 0}, {3, 4, 3}, {4, 3, 7}, {5, 1, 10}, {6, 3, 11}};
        for (const auto& a : attributes) {
            glEnableVertexAttribArray(a.location);
            glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, kStride,
                                  byteOffset(a.offset * sizeof(float)));
            // Advances once per instance, not once per vertex.
            glVertexAttribDivisor(a.location, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[slot].indexCount, GL_UNSIGNED_SHORT,
                                byteOffset(0),
                                static_cast<GLsizei>(staging_.size() / kFloatsPerInstance));
    }

    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows must follow one another without padding, because the loop below steps through the
    // pixels as one run of four bytes each.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    for (std::size_t p = 0; p < pixels_.size(); p += 4) {
        const std::uint32_t group = pixels_[p] | (static_cast<std::uint32_t>(pixels_[p + 1]) << 8);
        // A number outside counts is dropped rather than written past its end.
        if (group < counts.size()) ++counts[group];
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(host));
    glViewport(hostViewport[0], hostViewport[1], hostViewport[2], hostViewport[3]);
    return counts;
}

}  // namespace render::gl
