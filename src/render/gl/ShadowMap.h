#pragma once

// The sun's depth map, kept in two layers so that what stands still is not drawn again on
// every frame. The casters that have not changed since the previous frame are drawn into
// a layer of their own, kept for as long as they and the sun's view stay the same; a frame
// in which others move copies that layer and adds the moving casters to the copy. The
// depth kept for a texel is the nearest of all casters either way, so the map is the one
// drawn from scratch; a board at rest or a move of a few buildings costs a copy instead
// of every tree, rock and storey again.

#include <functional>
#include <vector>

#include "render/gl/Gl.h"

namespace render::gl {

class ShadowMap {
public:
    // A square depth map of `size` texels a side, read by sampler2DShadow (compared to the
    // reference, linearly filtered). Throws GlError when the driver cannot draw into it.
    explicit ShadowMap(int size);
    // Throws GlError when the driver refuses the map's framebuffers. A question to the driver
    // that waits for all it was sent: asked once the shaders were sent too.
    void check() const;

    // Brings the map up to date for this frame. `stillKey` stands for everything the still
    // layer depends on (the sun's view and the still casters as uploaded): when it equals
    // the last one, `drawStill` is not called. `drawStill` and `drawMoving` draw their
    // casters' depth into the bound framebuffer, with the viewport and depth state set;
    // `drawMoving` is called only when `anyMoving`. Leaves a framebuffer of the map bound: the
    // caller binds its own again.
    void update(const std::vector<float>& stillKey, bool anyMoving,
                const std::function<void()>& drawStill, const std::function<void()>& drawMoving);

    // The depth texture that holds this frame's map.
    GLuint texture() const { return movingUsed_ ? full_.texture.get() : still_.texture.get(); }

private:
    struct Layer {
        Texture texture;
        Framebuffer framebuffer;
    };
    static Layer makeLayer(int size);

    int size_;
    Layer still_;
    Layer full_;
    std::vector<float> stillKey_;
    bool stillValid_ = false;
    bool movingUsed_ = false;
};

}  // namespace render::gl
