/*
 * Builds the unit shapes as vertex and index lists and uploads each into a vertex array of its
 * own. The shape builders append vertices of six floats and pass every triangle to addTriangle,
 * which settles the winding, so they need not keep a corner order themselves. unitMesh picks the
 * builder and meshSlot the place in the array; makeMeshes runs both over the kinds and details,
 * and needs a current GL context.
 */
#include "render/gl/Meshes.h"

#include <cmath>
#include <numbers>

namespace render::gl {
namespace {

using platform::Vec3;

void addVertex(MeshData& m, Vec3 p, Vec3 n) {
    m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// The indices are 16-bit, so a mesh can address 65536 vertices at most; a sphere of 16 rings and
// 32 segments takes 17 x 33 = 561.
std::uint16_t vertexCount(const MeshData& m) {
    return static_cast<std::uint16_t>(m.vertices.size() / 6);
}

// A triangle a, b, c that faces along `outward`, whichever order the corners come in.
void addTriangle(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, Vec3 outward) {
    // Reads a corner's position back from the mesh, so the three vertices must be added before
    // their triangle.
    const auto at = [&](std::uint16_t i) {
        const float* v = &m.vertices[static_cast<std::size_t>(i) * 6];
        return Vec3{v[0], v[1], v[2]};
    };
    const Vec3 normal = platform::cross(at(b) - at(a), at(c) - at(a));
    // For the quad's side facing -z, the corners (-0.5, -0.5), (0.5, -0.5), (0.5, 0.5) give a
    // normal of +z and a dot product of -1, so the last two are swapped. A triangle without area
    // gives 0 and keeps its order.
    if (platform::dot(normal, outward) >= 0.0f) {
        m.indices.insert(m.indices.end(), {a, b, c});
    } else {
        m.indices.insert(m.indices.end(), {a, c, b});
    }
}

MeshData box() {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3 n : normals) {
        // Two axes across the face.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        // u is x for the top and bottom and y for the other faces, so it is never parallel to n; a
        // parallel pair would give a zero v and a face without area.
        const Vec3 v = platform::cross(n, u);
        const std::uint16_t first = vertexCount(m);
        for (int corner = 0; corner < 4; ++corner) {
            // The corners go round the face as (-, -), (+, -), (+, +), (-, +), which lets the
            // triangles 0 1 2 and 0 2 3 share a diagonal and cover it.
            const float su = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
            const float sv = corner >= 2 ? 0.5f : -0.5f;
            addVertex(m, n * 0.5f + u * su + v * sv, n);
        }
        addTriangle(m, first, static_cast<std::uint16_t>(first + 1),
                    static_cast<std::uint16_t>(first + 2), n);
        addTriangle(m, first, static_cast<std::uint16_t>(first + 2),
                    static_cast<std::uint16_t>(first + 3), n);
    }
    return m;
}

MeshData cylinder(int segments) {
    MeshData m;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    // The last pair repeats the first at the seam, so the faces below can use b + 2 and b + 3
    // without wrapping; 8 segments make 18 side vertices.
    for (int i = 0; i <= segments; ++i) {
        const float a = step * static_cast<float>(i);
        const Vec3 n{std::cos(a), 0.0f, std::sin(a)};
        addVertex(m, {n.x * 0.5f, -0.5f, n.z * 0.5f}, n);
        addVertex(m, {n.x * 0.5f, 0.5f, n.z * 0.5f}, n);
    }
    for (int i = 0; i < segments; ++i) {
        const auto b = static_cast<std::uint16_t>(i * 2);
        // The direction through the middle of the face, half a step on: with 8 segments the first
        // face looks along 22.5 degrees.
        const float a = step * (static_cast<float>(i) + 0.5f);
        const Vec3 out{std::cos(a), 0.0f, std::sin(a)};
        addTriangle(m, b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                    out);
        addTriangle(m, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 3),
                    static_cast<std::uint16_t>(b + 2), out);
    }
    // The caps have rim vertices of their own, because a vertex holds one normal and those of the
    // side point sideways.
    for (const float y : {-0.5f, 0.5f}) {
        const Vec3 n{0.0f, y > 0 ? 1.0f : -1.0f, 0.0f};
        const std::uint16_t centre = vertexCount(m);
        addVertex(m, {0.0f, y, 0.0f}, n);
        for (int i = 0; i <= segments; ++i) {
            const float a = step * static_cast<float>(i);
            addVertex(m, {std::cos(a) * 0.5f, y, std::sin(a) * 0.5f}, n);
        }
        for (int i = 0; i < segments; ++i) {
            // A fan round the centre; the rim also repeats its first point, so the last triangle
            // needs no wrap.
            addTriangle(m, centre, static_cast<std::uint16_t>(centre + 1 + i),
                        static_cast<std::uint16_t>(centre + 2 + i), n);
        }
    }
    return m;
}

MeshData sphere(int rings, int segments) {
    MeshData m;
    // Ring 0 is the top pole and the last ring the bottom one. Each ring, the poles included, has
    // segments + 1 vertices, which keeps the index arithmetic below uniform.
    for (int r = 0; r <= rings; ++r) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / rings;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / segments;
            const Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar),
                         std::sin(polar) * std::sin(a)};
            addVertex(m, n * 0.5f, n);
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // a lies on ring r and b straight below it on the next: with 32 segments a row is 33,
            // so ring 2, segment 5 gives a = 71 and b = 104.
            const auto a = static_cast<std::uint16_t>(r * row + s);
            const auto b = static_cast<std::uint16_t>(a + row);
            const float polar = std::numbers::pi_v<float> * (static_cast<float>(r) + 0.5f) / rings;
            const float az =
                2.0f * std::numbers::pi_v<float> * (static_cast<float>(s) + 0.5f) / segments;
            const Vec3 out{std::sin(polar) * std::cos(az), std::cos(polar),
                           std::sin(polar) * std::sin(az)};
            // At the top pole a and a + 1 are the same point, and at the bottom pole b and b + 1
            // are, so one triangle of each pair there would have no area and is left out. 16 rings
            // and 32 segments leave 2 x 32 x 15 = 960 triangles.
            if (r > 0) addTriangle(m, a, b, static_cast<std::uint16_t>(a + 1), out);
            if (r < rings - 1)
                addTriangle(m, static_cast<std::uint16_t>(a + 1), b,
                            static_cast<std::uint16_t>(b + 1), out);
        }
    }
    return m;
}

MeshData quad() {
    MeshData m;
    // The four corners are made twice, with opposite normals and windings, so each side is lit by
    // its own normal and one of them survives face culling.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec3 n{0.0f, 0.0f, side};
        const std::uint16_t first = vertexCount(m);
        addVertex(m, {-0.5f, -0.5f, 0.0f}, n);
        addVertex(m, {0.5f, -0.5f, 0.0f}, n);
        addVertex(m, {0.5f, 0.5f, 0.0f}, n);
        addVertex(m, {-0.5f, 0.5f, 0.0f}, n);
        addTriangle(m, first, static_cast<std::uint16_t>(first + 1),
                    static_cast<std::uint16_t>(first + 2), n);
        addTriangle(m, first, static_cast<std::uint16_t>(first + 2),
                    static_cast<std::uint16_t>(first + 3), n);
    }
    return m;
}

}  // namespace

MeshData unitMesh(platform::ShapeKind kind, RoundDetail detail) {
    const int sides = kSidesAround[static_cast<std::size_t>(detail)];
    switch (kind) {
        case platform::ShapeKind::Box:
            return box();
        case platform::ShapeKind::Cylinder:
            return cylinder(sides);
        case platform::ShapeKind::Sphere:
            // Pole to pole is half a turn, so half as many rings give steps of about the same
            // angle both ways.
            return sphere(sides / 2, sides);
        case platform::ShapeKind::Quad:
            return quad();
    }
    // Reached only by a value outside the four kinds, which gets a box here and the box's slot in
    // meshSlot.
    return box();
}

// With 3 details, for example, the box is 0, the cylinders 1 to 3, the spheres 4 to 6 and the quad
// 7, the last of 8 slots. This must agree with the size of kMeshSlots.
std::size_t meshSlot(platform::ShapeKind kind, RoundDetail detail) {
    const auto d = static_cast<std::size_t>(detail);
    switch (kind) {
        case platform::ShapeKind::Box:
            return 0;
        case platform::ShapeKind::Cylinder:
            return 1 + d;
        case platform::ShapeKind::Sphere:
            return 1 + kRoundDetails + d;
        case platform::ShapeKind::Quad:
            return kMeshSlots - 1;
    }
    return 0;
}

std::array<Mesh, kMeshSlots> makeMeshes() {
    std::array<Mesh, kMeshSlots> meshes;
    for (const auto kind : {platform::ShapeKind::Box, platform::ShapeKind::Cylinder,
                            platform::ShapeKind::Sphere, platform::ShapeKind::Quad}) {
        for (std::size_t d = 0; d < kRoundDetails; ++d) {
            const auto detail = static_cast<RoundDetail>(d);
            Mesh& mesh = meshes[meshSlot(kind, detail)];
            if (mesh.indexCount > 0) continue;  // a box or a quad, made already
            const MeshData data = unitMesh(kind, detail);
            mesh.vertexArray = makeVertexArray();
            mesh.vertices = makeBuffer();
            mesh.indices = makeBuffer();
            mesh.indexCount = static_cast<GLsizei>(data.indices.size());
            // The vertex array has to be bound first: it remembers the element buffer bound below,
            // and each attribute pointer takes the array buffer bound at the time of its call.
            glBindVertexArray(mesh.vertexArray.get());
            glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.get());
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.get());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), byteOffset(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                                  byteOffset(3 * sizeof(float)));
        }
    }
    // Unbound so that a later bind of an element buffer does not change the last mesh.
    glBindVertexArray(0);
    return meshes;
}

}  // namespace render::gl
