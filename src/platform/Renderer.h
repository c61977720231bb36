#pragma once

// Something drawn: a simple shape with a material colour. The game sets the colour; a
// host's renderer draws the shape at the object's placement, dressed as `detail` says.

#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

template <class E>
struct EnumNames;

enum class ShapeKind { Box = 0, Cylinder = 1, Sphere = 2, Quad = 3 };

template <>
struct EnumNames<ShapeKind> {
    static constexpr const char* names[] = {"Box", "Cylinder", "Sphere", "Quad"};
};

// How a host dresses a shape. Plain draws it as it is. Storey draws a box as one storey of
// a building: bevelled corners and a band of lit windows around a plaque that shows the
// `mark`; a ledge joins it to a storey standing on it, and a storey with none on it carries
// the building's roof. Other shapes ignore it.
enum class RenderDetail { Plain = 0, Storey = 1 };

template <>
struct EnumNames<RenderDetail> {
    static constexpr const char* names[] = {"Plain", "Storey"};
};

// The patterns a storey's plaque can show, so that colours are told apart by shape too.
inline constexpr int kRenderMarkCount = 7;

struct Material {
    Color color = Color::white();
    friend constexpr bool operator==(const Material&, const Material&) = default;
};

class Renderer : public Component {
public:
    Material material;
    // The shape is drawn around `center` with extents `size`, both in the object's local
    // space. A cylinder stands along local y with its diameter from x; a quad lies in
    // the local x-y plane, facing -z, and ignores the z size.
    ShapeKind shape = ShapeKind::Box;
    Vec3 center{};
    Vec3 size = Vec3::one();
    RenderDetail detail = RenderDetail::Plain;
    // 0: no mark; 1 ... kRenderMarkCount: circle, triangle, square, diamond, plus, bars, ring.
    // Values outside that range draw no mark.
    int mark = 0;
    // How much a box or cylinder narrows toward its bottom (local -y): 0 keeps its sides
    // upright, 1 draws them to a point (an island's underside); a negative taper narrows it
    // toward its top instead (a rock, a mountain). Clamped to -1 ... 1; spheres and quads
    // ignore it.
    float taper = 0.0f;
    // Whether the shape casts a shadow. Scenery far from the action (clouds, an island's
    // underside) should not, so that the sun's shadow map stays sharp where play happens.
    bool castShadows = true;

    // The smallest world-space axis-aligned box that holds the shape's local box, after
    // the object's position, rotation and scale.
    Bounds worldBounds() const;
};

}  // namespace platform
