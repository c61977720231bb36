/*
 * Draws the scene's shapes as instances: first the sun's depth map, then the lit shapes, then
 * outlines of storeys and roofs that something hides. Each frame draw() sorts the shapes by
 * program, mesh and shadow role and uploads them once, and the depth and lit draws both take runs
 * of that one buffer. The outlines refill the same buffer and test against the finished depth, so
 * they have to come last. The shapes of the previous frame are kept to tell which ones moved, and
 * thereby whether the shadow map's still layer can be reused.
 */
#include "render/gl/ShapePass.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "render/StoreyDressing.h"
#include "render/gl/Shaders.h"

namespace render::gl {
namespace {

constexpr std::size_t kFloatsPerInstance = 18;
constexpr GLsizei kStride = kFloatsPerInstance * sizeof(float);
// The grid, in world units, that the sun's view is fitted to.
constexpr float kSunViewStep = 0.5f;

// Writes one instance in the order bindInstances reads it: position at float 0, rotation at 3,
// scale at 7, colour at 10 and the four detail values at 14. Adding a value means changing
// kFloatsPerInstance, that attribute table and the shaders together.
void appendInstance(std::vector<float>& out, const ShapeInstance& s) {
    const bool storey = s.shape == platform::ShapeKind::Box &&
                        s.detail == platform::RenderDetail::Storey && s.trim == Trim::None;
    const bool roof = s.shape == platform::ShapeKind::Box && s.trim == Trim::Roof;
    // A mark outside 1 to kRenderMarkCount, or on a shape that shows none, goes out as 0, which
    // the shaders take as no mark.
    const float mark = (storey || roof) && s.mark >= 1 && s.mark <= platform::kRenderMarkCount
                           ? static_cast<float>(s.mark)
                           : 0.0f;
    out.insert(out.end(),
               {s.position.x, s.position.y, s.position.z, s.rotation.x, s.rotation.y, s.rotation.z,
                s.rotation.w, s.scale.x, s.scale.y, s.scale.z, s.color.r, s.color.g, s.color.b,
                s.color.a, storey ? 1.0f : 0.0f, mark, s.taper, static_cast<float>(s.trim)});
}

// A quad's z scale is left out because a quad has no thickness.
float largestExtent(const ShapeInstance& s) {
    return std::max({std::abs(s.scale.x), std::abs(s.scale.y),
                     s.shape == platform::ShapeKind::Quad ? 0.0f : std::abs(s.scale.z)});
}

// Storeys and their roof caps: what the dressing program draws.
bool isDressed(const ShapeInstance& s) {
    return (s.shape == platform::ShapeKind::Box && s.detail == platform::RenderDetail::Storey &&
            s.trim == Trim::None) ||
           s.trim == Trim::Roof;
}

// Shapes above the look's size limit do not cast; they would also stretch the sun's view and so
// coarsen every shadow.
bool castsShadow(const ShapeInstance& s, const Look& look) {
    return s.castsShadow && s.shape != platform::ShapeKind::Quad &&
           largestExtent(s) <= look.largestShadowCaster;
}

// The inverse of the shaders' toDisplay: 0.5 becomes about 0.218. The haze needs it because the
// fragment shader mixes it in before converting.
platform::Vec3 linear(platform::Vec3 display) {
    return {std::pow(display.x, 2.2f), std::pow(display.y, 2.2f), std::pow(display.z, 2.2f)};
}

void setVec3(GLint location, platform::Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

}  // namespace

ShapePass::ShapePass(const Look& look)
    : look_(look),
      meshes_(makeMeshes()),
      instances_(makeBuffer()),
      plain_("shape", shaders::kShapeVertex, shaders::shapeFragment(false).c_str()),
      dressed_("storey", shaders::kShapeVertex, shaders::shapeFragment(true).c_str()),
      depth_("shadow", shaders::kDepthVertex, shaders::kDepthFragment),
      xray_("hidden outline", shaders::kShapeVertex, shaders::kXrayFragment),
      shadowMap_(look.shadowMapSize) {}

long long ShapePass::triangles(std::size_t mesh, std::size_t instances) const {
    return static_cast<long long>(meshes_[mesh].indexCount / 3) * static_cast<long long>(instances);
}

// OpenGL ES 3.0 has no draw call that starts at a given instance, so the start is put into the
// attribute pointers. For first = 10 the base is 10 * 72 = 720 bytes, and the colour, 10 floats
// in, starts at 760. The pointers belong to the mesh's vertex array, so this must run again before
// each draw that starts elsewhere or uses another mesh.
void ShapePass::bindInstances(std::size_t mesh, std::size_t first) const {
    glBindVertexArray(meshes_[mesh].vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    const std::size_t base = first * kStride;
    const struct {
        GLuint location;
        GLint size;
        std::size_t offset;
    } attributes[] = {{2, 3, 0}, {3, 4, 3}, {4, 3, 7}, {5, 4, 10}, {6, 4, 14}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, kStride,
                              byteOffset(base + a.offset * sizeof(float)));
        glVertexAttribDivisor(a.location, 1);
    }
}

Mat4 ShapePass::lightViewProjection(const std::vector<ShapeInstance>& shapes) const {
    platform::Vec3 lo{}, hi{};
    bool any = false;
    for (const ShapeInstance& s : shapes) {
        if (!castsShadow(s, look_)) continue;
        // Half the diagonal of the scale bounds a unit box however it is turned: a scale of (3, 4,
        // 12) gives 6.5.
        const float r = 0.5f * platform::length(s.scale);
        const platform::Vec3 a = s.position - platform::Vec3{r, r, r};
        const platform::Vec3 b = s.position + platform::Vec3{r, r, r};
        if (!any) {
            lo = a;
            hi = b;
            any = true;
        }
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
        hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
    }
    // Outward to whole steps: a caster that reaches past the box by less than a step (a
    // tower rising, a copy dropping from the sky) leaves the sun's view, and so the shadow
    // map's still layer, as it was.
    const auto down = [](float x) { return std::floor(x / kSunViewStep) * kSunViewStep; };
    const auto up = [](float x) { return std::ceil(x / kSunViewStep) * kSunViewStep; };
    // With steps of 0.5, a low edge of 1.3 becomes 1.0 and a high edge of 2.1 becomes 2.5; -1.3
    // goes down to -1.5.
    lo = {down(lo.x), down(lo.y), down(lo.z)};
    hi = {up(hi.x), up(hi.y), up(hi.z)};
    const platform::Vec3 centre = (lo + hi) * 0.5f;
    // A sphere around the box fits whatever the sun's direction. The floor of 1 keeps the
    // projection valid when nothing casts and the box is a single point.
    const float radius = std::max(0.5f * platform::length(hi - lo), 1.0f);
    const platform::Vec3 sun = platform::normalized(look_.sunDirection);
    const platform::Vec3 eye = centre + sun * (radius * 2.0f);
    // The sun's rays run mostly downward, so world up would nearly line up with the view
    // direction; forward serves as the up hint instead. The eye stands 2 radii from the centre, so
    // the casters lie between 1 and 3 radii away, inside the planes at 0.5 and 3.5.
    const platform::Quat facing = platform::Quat::lookRotation(-sun, platform::Vec3::forward());
    return orthographic(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) *
           viewMatrix(eye, facing);
}

// Uniforms go to the program in use, hence use() comes first, and it is still in use for the draws
// that follow. Without a camera the haze is measured from the origin.
void ShapePass::setLighting(const Program& program, const SceneSnapshot& scene,
                            const Mat4& viewProjection, const Mat4& light) const {
    program.use();
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    glUniformMatrix4fv(program.uniform("uLightViewProjection"), 1, GL_FALSE, light.data());
    glUniform1i(program.uniform("uShadowMap"), 0);
    glUniform1f(program.uniform("uShadowTexel"), 1.0f / static_cast<float>(look_.shadowMapSize));
    setVec3(program.uniform("uSunDirection"), platform::normalized(look_.sunDirection));
    setVec3(program.uniform("uSunColor"), look_.sunColor);
    setVec3(program.uniform("uSkyColor"), look_.skyAmbient);
    setVec3(program.uniform("uGroundColor"), look_.groundAmbient);
    setVec3(program.uniform("uCameraPosition"),
            scene.camera ? scene.camera->position : platform::Vec3{});
    setVec3(program.uniform("uFogColor"), linear(look_.haze));
    glUniform2f(program.uniform("uFogRange"), look_.hazeStart, look_.hazeEnd);
}

// The caller must have set the viewport for the target already: it is read here and put back once
// the shadow map is done. The target's depth must be ready too, since nothing here clears it.
void ShapePass::draw(const SceneSnapshot& scene, const Mat4& view, const Mat4& projection,
                     GLuint target, int pixelsTall, FrameStats& stats) {
    const std::vector<ShapeInstance> shapes = dressStoreys(scene.shapes);
    const Mat4 viewProjection = projection * view;

    // One upload: the instances grouped by mesh and program, the plain ones first (one
    // change of program); in each group the shadow casters that stand still first, then
    // those that moved since the previous frame, then the rest, each in scene order. A
    // shape moved when it differs from the one in its place in the previous frame; when
    // shapes come or go, all count as still (the still layer is drawn again anyway).
    enum Role { StillCaster = 0, MovingCaster = 1, ReceiverOnly = 2 };
    struct Key {
        std::size_t group;
        Role role;
        std::size_t index;
        bool operator<(const Key& o) const {
            return std::tie(group, role, index) < std::tie(o.group, o.role, o.index);
        }
    };
    // Shapes are compared by their place in the list, so equal lengths are needed before
    // previous_[i] can be read.
    const bool sameShapes = previous_.size() == shapes.size();
    std::vector<Key> order(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const ShapeInstance& s = shapes[i];
        const std::size_t mesh =
            meshSlot(s.shape, roundDetailOf(s, viewProjection, projection, pixelsTall));
        const Role role = !castsShadow(s, look_)               ? ReceiverOnly
                          : sameShapes && !(previous_[i] == s) ? MovingCaster
                                                               : StillCaster;
        // Dressed groups follow the plain ones by kMeshSlots; the loop below undoes this with a
        // remainder. Were there 5 slots, mesh 2 would be group 2 plain and group 7 dressed.
        order[i] = {(isDressed(s) ? kMeshSlots : 0) + mesh, role, i};
    }
    // The scene index as last key leaves no ties, so the order is the same each time. Still
    // casters that did not change are thus uploaded in the same sequence, and the shadow map's key
    // can match.
    std::sort(order.begin(), order.end());
    staging_.clear();
    for (std::size_t g = 0; g < kGroups; ++g)
        groups_[g] = {g % kMeshSlots, g >= kMeshSlots, 0, 0, 0, 0};
    bool anyMoving = false;
    for (std::size_t k = 0; k < order.size(); ++k) {
        Group& group = groups_[order[k].group];
        if (group.count == 0) group.first = k;
        ++group.count;
        if (order[k].role != ReceiverOnly) ++group.casters;
        if (order[k].role == StillCaster) ++group.stillCasters;
        anyMoving = anyMoving || order[k].role == MovingCaster;
        appendInstance(staging_, shapes[order[k].index]);
    }
    // Stored before the early return, so that an empty frame also counts as the previous one.
    previous_ = shapes;
    const std::size_t next = order.size();
    if (next == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)),
                 staging_.data(), GL_STREAM_DRAW);
    stats.instances += static_cast<int>(next);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    // The sun's view, fitted around the shapes that are not backdrops; quads cast none.
    const Mat4 light = lightViewProjection(shapes);
    // The still layer's key: the sun's view, then each group's still casters as uploaded.
    stillKey_.assign(light.m.begin(), light.m.end());
    for (std::size_t g = 0; g < kGroups; ++g) {
        const Group& group = groups_[g];
        if (group.stillCasters == 0) continue;
        // The group's number tells apart equal instances drawn with different meshes: a round
        // shape that changes its level of detail has the same floats but another depth.
        stillKey_.push_back(static_cast<float>(g));
        const auto from =
            staging_.begin() + static_cast<std::ptrdiff_t>(group.first * kFloatsPerInstance);
        stillKey_.insert(
            stillKey_.end(), from,
            from + static_cast<std::ptrdiff_t>(group.stillCasters * kFloatsPerInstance));
    }
    // Draws the depth of each group's still casters, or of its moving ones.
    const auto drawCasters = [&](bool still) {
        for (const Group& group : groups_) {
            // Casters stand at the front of a group, still ones first. In a group with 5 still, 2
            // moving and 3 other shapes, casters is 7: the still draw takes instances 0 to 4 and
            // the moving draw starts at 5 and takes 2.
            const std::size_t first = still ? 0 : group.stillCasters;
            const std::size_t count =
                still ? group.stillCasters : group.casters - group.stillCasters;
            if (count == 0) continue;
            bindInstances(group.mesh, group.first + first);
            glDrawElementsInstanced(GL_TRIANGLES, meshes_[group.mesh].indexCount, GL_UNSIGNED_SHORT,
                                    byteOffset(0), static_cast<GLsizei>(count));
            ++stats.drawCalls;
            stats.triangles += triangles(group.mesh, count);
        }
    };
    GLint hostViewport[4];
    glGetIntegerv(GL_VIEWPORT, hostViewport);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the casters' depth slightly away from the sun, so that a lit face does not shadow
    // itself through rounding.
    glPolygonOffset(1.5f, 2.0f);
    // The callbacks choose no program of their own, so the depth program and its matrix must be in
    // place before update() calls them.
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("uLightViewProjection"), 1, GL_FALSE, light.data());
    shadowMap_.update(
        stillKey_, anyMoving, [&] { drawCasters(true); }, [&] { drawCasters(false); });
    glDisable(GL_POLYGON_OFFSET_FILL);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(hostViewport[0], hostViewport[1], hostViewport[2], hostViewport[3]);
    glActiveTexture(GL_TEXTURE0);
    // Asked for after update(), which may have switched to the other layer.
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    const Program* current = nullptr;
    for (const Group& group : groups_) {
        if (group.count == 0) continue;
        const Program& program = group.dressed ? dressed_ : plain_;
        // All plain groups come before the dressed ones, so the uniforms are set at most twice a
        // frame.
        if (current != &program) {
            setLighting(program, scene, viewProjection, light);
            current = &program;
        }
        bindInstances(group.mesh, group.first);
        glDrawElementsInstanced(GL_TRIANGLES, meshes_[group.mesh].indexCount, GL_UNSIGNED_SHORT,
                                byteOffset(0), static_cast<GLsizei>(group.count));
        ++stats.drawCalls;
        stats.triangles += triangles(group.mesh, group.count);
    }
    drawHiddenOutlines(shapes, viewProjection, stats);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

// Reuses staging_ and the instance buffer, so whatever draw() uploaded is gone afterwards. It
// relies on the vertex winding and face culling that draw() has set.
void ShapePass::drawHiddenOutlines(const std::vector<ShapeInstance>& shapes,
                                   const Mat4& viewProjection, FrameStats& stats) {
    // Boxes around each storey's sides and each roof, a little larger than anything of the
    // building itself (ledges and roof caps stand out 6 and 7 percent, the roof-top housing
    // a cap's height above the roof), so that only other shapes can stand in front of them.
    constexpr float kAround = 1.1f;
    staging_.clear();
    std::size_t count = 0;
    for (const ShapeInstance& s : shapes) {
        const bool storey = s.shape == platform::ShapeKind::Box &&
                            s.detail == platform::RenderDetail::Storey && s.trim == Trim::None;
        const bool roof = s.shape == platform::ShapeKind::Box && s.trim == Trim::Roof;
        if (!storey && !roof) continue;
        ShapeInstance around = s;
        around.mark = 0;
        if (storey) {
            around.scale.x *= kAround;
            around.scale.z *= kAround;
        } else {
            // Over the housing too: twice the cap's height more.
            around.scale.x *= kAround / 1.07f;
            // The cap is already 1.07 times the building's width, and dividing by that makes its
            // box as wide as the storeys' boxes, at 1.1.
            around.scale.z *= kAround / 1.07f;
            around.scale.y *= 3.0f;
            // Three times as tall and moved up by one cap height, the box keeps its bottom where
            // the cap's is: for a height of 0.2 it runs from 0.1 below the cap's centre to 0.5
            // above it. The turn is applied to the offset so that it follows the building's own
            // up.
            around.position = s.position + s.rotation * platform::Vec3{0.0f, s.scale.y, 0.0f};
        }
        appendInstance(staging_, around);
        ++count;
    }
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)),
                 staging_.data(), GL_STREAM_DRAW);
    // GL_GREATER passes where something nearer is already in the depth buffer, so every shape must
    // have been drawn by now. Depth writes go off so that a hidden box does not replace the nearer
    // depth or affect the boxes after it.
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    xray_.use();
    glUniformMatrix4fv(xray_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    const std::size_t box = meshSlot(platform::ShapeKind::Box, RoundDetail::Sides8);
    bindInstances(box, 0);
    glDrawElementsInstanced(GL_TRIANGLES, meshes_[box].indexCount, GL_UNSIGNED_SHORT, byteOffset(0),
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.triangles += triangles(box, count);
    // Puts back the blend and depth state that draw() had set, so that later passes do not inherit
    // the reversed depth test.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
}

}  // namespace render::gl
