#pragma once

// Draws the snapshot's shapes: their depth from the sun into a shadow map (ShadowMap.h: the
// casters that stand still are drawn again only when they change), then lit, with soft
// (percentage-closer filtered) shadows and the storey dressing. One instanced draw
// per mesh (RoundDetail.h) and pass; storeys and their roofs are lit by a program of their
// own, so that the dressing's cost falls on their pixels alone.

#include <array>
#include <vector>

#include "render/Look.h"
#include "render/SceneSnapshot.h"
#include "render/Viewport.h"
#include "render/gl/Meshes.h"
#include "render/gl/Program.h"
#include "render/gl/ShadowMap.h"

namespace render::gl {

class ShapePass {
public:
    explicit ShapePass(const Look& look);
    // Its programs, sent to the driver but not yet checked (Program::check).
    std::vector<Program*> programs() { return {&plain_, &dressed_, &depth_, &xray_}; }
    // Throws GlError when the driver refuses the shadow map's framebuffers.
    void checkTargets() const { shadowMap_.check(); }

    // Draws into the framebuffer `target`, `pixelsTall` pixels high, which is bound again when
    // the shadow pass is done. Round shapes are cut for the size they show in those pixels.
    void draw(const SceneSnapshot& scene, const Mat4& view, const Mat4& projection, GLuint target,
              int pixelsTall, FrameStats& stats);

private:
    // The instances of one mesh lit by one of the two programs.
    struct Group {
        std::size_t mesh = 0;
        bool dressed = false;
        std::size_t first = 0;
        std::size_t count = 0;
        std::size_t casters = 0;       // the first `casters` of the group cast shadows,
        std::size_t stillCasters = 0;  // and the first `stillCasters` of those stand still
    };
    static constexpr std::size_t kGroups = 2 * kMeshSlots;

    void bindInstances(std::size_t mesh, std::size_t first) const;
    long long triangles(std::size_t mesh, std::size_t instances) const;
    Mat4 lightViewProjection(const std::vector<ShapeInstance>& shapes) const;
    void drawHiddenOutlines(const std::vector<ShapeInstance>& shapes, const Mat4& viewProjection,
                            FrameStats& stats);
    void setLighting(const Program& program, const SceneSnapshot& scene, const Mat4& viewProjection,
                     const Mat4& light) const;

    Look look_;
    std::array<Mesh, kMeshSlots> meshes_;
    Buffer instances_;
    Program plain_;
    Program dressed_;
    Program depth_;
    Program xray_;
    ShadowMap shadowMap_;
    std::vector<float> staging_;
    std::vector<float> stillKey_;
    std::vector<ShapeInstance> previous_;  // the dressed shapes of the previous frame
    std::array<Group, kGroups> groups_{};
};

}  // namespace render::gl
