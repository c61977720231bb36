/*
 * Gives the scene a colour and depth target of its own, lets it be drawn into the lower-left
 * corner, and stretches that corner over another framebuffer with a single triangle. begin() comes
 * first, making the storage if needed and binding it; stretchInto() follows once the scene is
 * drawn. The room is what was allocated and the width and height are the corner in use, so the
 * scene's resolution can change between frames without new storage.
 */
#include "render/gl/ScaledScene.h"

#include <algorithm>
#include <string>

#include "render/gl/Shaders.h"

namespace render::gl {

ScaledScene::ScaledScene()
    : stretch_("stretch", shaders::kStretchVertex, shaders::kStretchFragment),
      empty_(makeVertexArray()) {}

void ScaledScene::begin(int frameWidth, int frameHeight, int width, int height) {
    if (!framebuffer_.get() || frameWidth > roomWidth_ || frameHeight > roomHeight_) {
        // Storage from glTexStorage2D cannot be resized, so a larger frame needs a new texture,
        // and the depth buffer is remade to match. A smaller frame keeps what there is.
        colour_ = makeTexture();
        glBindTexture(GL_TEXTURE_2D, colour_.get());
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, frameWidth, frameHeight);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        depth_ = makeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, frameWidth, frameHeight);
        framebuffer_ = makeFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(),
                               0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_.get());
        storageChecked_ = false;
        roomWidth_ = frameWidth;
        roomHeight_ = frameHeight;
    }
    // Keeps the corner inside the storage and never empty: 0 x 900 asked of a room of 1600 x 800
    // becomes 1 x 800.
    width_ = std::clamp(width, 1, roomWidth_);
    height_ = std::clamp(height, 1, roomHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, width_, height_);
}

void ScaledScene::checkStorage() {
    if (storageChecked_ || !framebuffer_.get()) return;
    // Set before the test, so each storage is asked about once, whatever the answer.
    storageChecked_ = true;
    // The status is that of the bound framebuffer, so the caller's binding is saved and put back.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    if (status == GL_FRAMEBUFFER_COMPLETE) return;
    const std::string size = std::to_string(roomWidth_) + "x" + std::to_string(roomHeight_);
    // Without a framebuffer the next begin() makes the storage anew.
    framebuffer_.reset();
    throw GlError("the scene's framebuffer of " + size + " is incomplete (status " +
                  std::to_string(status) + ")");
}

void ScaledScene::stretchInto(GLuint target, int width, int height, FrameStats& stats) {
    // Waits for the driver on first use, and throws if the program failed to build.
    stretch_.check();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    stretch_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    glUniform1i(stretch_.uniform("uScene"), 0);
    // The corner's share of the storage, and the middle of its last texels, so that the
    // filter never reaches past the corner.
    const float w = static_cast<float>(roomWidth_), h = static_cast<float>(roomHeight_);
    // A corner 800 wide in a room of 1600 has a share of 0.5, and its last texel's middle lies at
    // 799.5 / 1600, just short of it.
    glUniform2f(stretch_.uniform("uShare"), static_cast<float>(width_) / w,
                static_cast<float>(height_) / h);
    glUniform2f(stretch_.uniform("uLastUv"), (static_cast<float>(width_) - 0.5f) / w,
                (static_cast<float>(height_) - 0.5f) / h);
    // No attributes are set up in this vertex array, so the shader has to work out the three
    // corners itself.
    glBindVertexArray(empty_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
    ++stats.triangles;
}

}  // namespace render::gl
