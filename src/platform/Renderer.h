#pragma once

// Something drawn: a simple shape with a material colour. The game sets the colour; a
// host's renderer draws the shape at the object's placement.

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

    // The smallest world-space axis-aligned box that holds the shape's local box, after
    // the object's position, rotation and scale.
    Bounds worldBounds() const;
};

}  // namespace platform
