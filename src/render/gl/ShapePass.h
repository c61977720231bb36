#pragma once

// Draws the snapshot's shapes: their depth from the sun into a shadow map, then lit, with
// soft (percentage-closer filtered) shadows and the storey dressing. One instanced draw
// per shape kind and pass.

#include <array>
#include <vector>

#include "render/Look.h"
#include "render/SceneSnapshot.h"
#include "render/Viewport.h"
#include "render/gl/Meshes.h"
#include "render/gl/Program.h"

namespace render::gl {

class ShapePass {
public:
    explicit ShapePass(const Look& look);

    // Draws into the framebuffer `target`, which is bound again when the shadow pass is done.
    void draw(const SceneSnapshot& scene, const Mat4& view, const Mat4& projection, GLuint target,
              FrameStats& stats);

private:
    struct Group {
        std::size_t first = 0;
        std::size_t count = 0;
        std::size_t casters = 0;  // the first `casters` of the group cast shadows
    };
    void bindInstances(std::size_t kind, std::size_t first) const;
    Mat4 lightViewProjection(const std::vector<ShapeInstance>& shapes) const;

    Look look_;
    std::array<Mesh, kShapeKinds> meshes_;
    Buffer instances_;
    Program lit_;
    Program depth_;
    Texture shadowMap_;
    Framebuffer shadowFramebuffer_;
    std::vector<float> staging_;
    std::array<Group, kShapeKinds> groups_{};
};

}  // namespace render::gl
