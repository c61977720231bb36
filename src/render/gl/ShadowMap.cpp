/*
 * Fills two depth textures of equal size and chooses which of them serves the frame. The
 * constructor makes both, check() asks the driver about them later, and update() must run before
 * texture() is read, since it settles which layer that call returns. Drawing is left to the two
 * callbacks; this code binds the target and sets the viewport for them.
 */
#include "render/gl/ShadowMap.h"

namespace render::gl {

ShadowMap::Layer ShadowMap::makeLayer(int size) {
    Layer layer{makeTexture(), makeFramebuffer()};
    glBindTexture(GL_TEXTURE_2D, layer.texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture.get(),
                           0);
    // Draw and read buffers are state of the bound framebuffer, so colour is switched off here,
    // while the layer's own is bound.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return layer;
}

void ShadowMap::check() const {
    for (const Layer* layer : {&still_, &full_}) {
        glBindFramebuffer(GL_FRAMEBUFFER, layer->framebuffer.get());
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw GlError("the shadow map's framebuffer is incomplete");
    }
}

ShadowMap::ShadowMap(int size) : size_(size), still_(makeLayer(size)), full_(makeLayer(size)) {}

void ShadowMap::update(const std::vector<float>& stillKey, bool anyMoving,
                       const std::function<void()>& drawStill,
                       const std::function<void()>& drawMoving) {
    glViewport(0, 0, size_, size_);
    const bool redraw = !stillValid_ || stillKey != stillKey_;
    if (redraw) {
        glBindFramebuffer(GL_FRAMEBUFFER, still_.framebuffer.get());
        // A clear obeys the depth mask: the caller must have depth writes on.
        glClear(GL_DEPTH_BUFFER_BIT);
        drawStill();
        stillKey_ = stillKey;
        stillValid_ = true;
    }
    movingUsed_ = anyMoving;
    if (anyMoving) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.framebuffer.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, full_.framebuffer.get());
        // The copy covers the whole layer, so it needs no clear first. A depth blit demands
        // matching formats and GL_NEAREST, which makeLayer's shared setup ensures.
        glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, full_.framebuffer.get());
        drawMoving();
    }
}

}  // namespace render::gl
