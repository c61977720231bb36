#pragma once

// The unit shapes every Renderer is drawn from, made once: a box, a cylinder and a sphere
// from -0.5 to 0.5, and a two-sided quad in the x-y plane. Vertices carry a position and
// an outward normal; triangles wind counter-clockwise seen from outside in the engine's
// left-handed frame, which eye space mirrors, so they are front faces as GL_CW.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Renderer.h"
#include "render/gl/Gl.h"

namespace render::gl {

struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz
    std::vector<std::uint16_t> indices;
};

MeshData unitMesh(platform::ShapeKind kind);

struct Mesh {
    VertexArray vertexArray;
    Buffer vertices;
    Buffer indices;
    GLsizei indexCount = 0;
};

inline constexpr std::size_t kShapeKinds = 4;

// Makes one vertex array per shape kind, its attributes 0 (position) and 1 (normal) bound;
// the caller adds the per-instance attributes.
std::array<Mesh, kShapeKinds> makeMeshes();

}  // namespace render::gl
