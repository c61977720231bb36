#pragma once

// The unit shapes every Renderer is drawn from, made once: a box, a cylinder and a sphere
// from -0.5 to 0.5, and a two-sided quad in the x-y plane; the cylinder and the sphere cut
// at each RoundDetail. Vertices carry a position and an outward normal; triangles wind
// counter-clockwise seen from outside in the engine's left-handed frame, which eye space
// mirrors, so they are front faces as GL_CW.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Renderer.h"
#include "render/RoundDetail.h"
#include "render/gl/Gl.h"

namespace render::gl {

struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz
    std::vector<std::uint16_t> indices;
};

// Boxes and quads ignore `detail`.
MeshData unitMesh(platform::ShapeKind kind, RoundDetail detail = RoundDetail::Sides32);

struct Mesh {
    VertexArray vertexArray;
    Buffer vertices;
    Buffer indices;
    GLsizei indexCount = 0;
};

// The meshes in the order they are drawn: the box, the cylinder at each detail from
// coarse to fine, the sphere likewise, the quad.
inline constexpr std::size_t kMeshSlots = 2 + 2 * kRoundDetails;
std::size_t meshSlot(platform::ShapeKind kind, RoundDetail detail);

// Makes one vertex array per mesh slot, its attributes 0 (position) and 1 (normal) bound;
// the caller adds the per-instance attributes.
std::array<Mesh, kMeshSlots> makeMeshes();

}  // namespace render::gl
