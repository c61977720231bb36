#include "board/Island.h"

#include <algorithm>
#include <string>

#include "platform/Renderer.h"

namespace {

using platform::SceneObject;
using platform::Vec3;

SceneObject& addChild(SceneObject& parent, std::string name, Vec3 localPosition = {}) {
    SceneObject& child = parent.adoptChild(SceneObject::createDetached(std::move(name)));
    child.transform().setLocalPosition(localPosition);
    return child;
}

platform::Renderer& addShape(SceneObject& object, platform::Color color, Vec3 size,
                             platform::ShapeKind shape = platform::ShapeKind::Box) {
    auto& renderer = object.addComponent<platform::Renderer>();
    renderer.material.color = color;
    renderer.size = size;
    renderer.shape = shape;
    return renderer;
}

// A bush of three round clumps standing on the grass at `at`.
void addBush(SceneObject& plants, int number, Vec3 at, float scale) {
    SceneObject& bush = addChild(plants, "Bush " + std::to_string(number), at);
    struct Clump {
        Vec3 offset, size;
        platform::Color color;
    };
    const Clump clumps[] = {
        {{0.0f, 0.12f, 0.0f}, {0.36f, 0.3f, 0.34f}, {0.33f, 0.58f, 0.26f, 1.0f}},
        {{0.16f, 0.08f, 0.05f}, {0.26f, 0.22f, 0.25f}, {0.38f, 0.64f, 0.29f, 1.0f}},
        {{-0.14f, 0.07f, -0.06f}, {0.22f, 0.19f, 0.21f}, {0.29f, 0.52f, 0.23f, 1.0f}},
    };
    for (std::size_t i = 0; i < std::size(clumps); ++i) {
        SceneObject& clump =
            addChild(bush, "Clump " + std::to_string(i + 1), clumps[i].offset * scale);
        addShape(clump, clumps[i].color, clumps[i].size * scale, platform::ShapeKind::Sphere);
    }
}

// A few flowers, low enough not to hide the board behind them.
void addFlowers(SceneObject& plants, int number, Vec3 at) {
    SceneObject& patch = addChild(plants, "Flowers " + std::to_string(number), at);
    const platform::Color colors[] = {
        {1.0f, 1.0f, 0.96f, 1.0f}, {1.0f, 0.84f, 0.3f, 1.0f}, {0.98f, 0.56f, 0.7f, 1.0f}};
    const Vec3 offsets[] = {{0.0f, 0.03f, 0.0f}, {0.11f, 0.03f, 0.06f}, {-0.08f, 0.03f, 0.09f}};
    for (std::size_t i = 0; i < std::size(offsets); ++i) {
        SceneObject& flower = addChild(patch, "Flower " + std::to_string(i + 1), offsets[i]);
        addShape(flower, colors[(i + static_cast<std::size_t>(number)) % std::size(colors)],
                 {0.08f, 0.06f, 0.08f}, platform::ShapeKind::Sphere)
            .castShadows = false;
    }
}

// Bushes at the corners and here and there along the back and the sides of the margin
// around the board, flowers along its front, where the camera looks over them.
void addMarginPlants(SceneObject& island, float width, float depth, float margin, float grass) {
    SceneObject& plants = addChild(island, "Plants", {0.0f, grass, 0.0f});
    // Just inside the margin's middle, so that no clump hangs over the rim.
    const float x = width / 2 + margin * 0.4f, z = depth / 2 + margin * 0.4f;
    const Vec3 bushes[] = {{-x, 0.0f, -z},
                           {x, 0.0f, -z},
                           {-x, 0.0f, z},
                           {x, 0.0f, z},
                           {-0.22f * width, 0.0f, z},
                           {0.3f * width, 0.0f, z},
                           {-x, 0.0f, 0.12f * depth},
                           {x, 0.0f, -0.18f * depth}};
    for (std::size_t i = 0; i < std::size(bushes); ++i)
        addBush(plants, static_cast<int>(i) + 1, bushes[i], i < 4 ? 1.15f : 1.0f);
    const Vec3 flowers[] = {{-0.3f * width, 0.0f, -z},
                            {0.06f * width, 0.0f, -z},
                            {0.34f * width, 0.0f, -z},
                            {x, 0.0f, 0.3f * depth}};
    for (std::size_t i = 0; i < std::size(flowers); ++i)
        addFlowers(plants, static_cast<int>(i) + 1, flowers[i]);
}

}  // namespace

IslandExtent addIsland(SceneObject& board, float width, float depth) {
    constexpr float kMargin = 0.55f;
    constexpr float kGrassTop = -0.07f;  // the tiles stand a little proud of the grass
    const float w = width + 2.0f * kMargin;
    const float d = depth + 2.0f * kMargin;
    const float span = std::min(w, d);
    SceneObject& island = addChild(board, "Island");
    float top = kGrassTop;
    // Each layer hangs from `top`; `shrink` of the previous layer's size is its top's size.
    const auto layer = [&](std::string name, Vec3 size, float taper, platform::Color color,
                           platform::ShapeKind shape = platform::ShapeKind::Box, Vec3 at = {}) {
        SceneObject& part =
            addChild(island, std::move(name), at + Vec3{0.0f, top - size.y / 2, 0.0f});
        platform::Renderer& r = addShape(part, color, size, shape);
        r.taper = taper;
        r.castShadows = false;
    };
    layer("Grass", {w, 0.26f, d}, 0.0f, {0.47f, 0.7f, 0.31f, 1.0f});
    addMarginPlants(island, width, depth, kMargin, kGrassTop);
    top -= 0.16f;
    layer("Turf", {w + 0.1f, 0.14f, d + 0.1f}, 0.0f, {0.38f, 0.6f, 0.25f, 1.0f});
    top -= 0.14f;
    const float soil = 0.5f + 0.06f * span;
    layer("Topsoil", {w - 0.04f, soil, d - 0.04f}, 0.08f, {0.66f, 0.47f, 0.31f, 1.0f});
    top -= soil;
    const Vec3 earthTop{(w - 0.04f) * 0.92f - 0.06f, 0.0f, (d - 0.04f) * 0.92f - 0.06f};
    const float earth = 0.6f + 0.3f * span;
    layer("Earth", {earthTop.x, earth, earthTop.z}, 0.25f, {0.56f, 0.39f, 0.27f, 1.0f});
    top -= earth;
    const Vec3 earthBottom = earthTop * 0.75f;
    // Stones hanging from the earth's underside near its rim, so that it is no plain wedge.
    const Vec3 hanging[] = {{-0.4f * earthBottom.x, 0.0f, -0.38f * earthBottom.z},
                            {0.42f * earthBottom.x, 0.0f, -0.3f * earthBottom.z},
                            {0.4f * earthBottom.x, 0.0f, 0.34f * earthBottom.z},
                            {-0.42f * earthBottom.x, 0.0f, 0.26f * earthBottom.z}};
    top += 0.05f;
    for (std::size_t i = 0; i < std::size(hanging); ++i) {
        const float size = (0.12f + 0.04f * static_cast<float>(i % 2)) * span;
        layer("Hanging stone " + std::to_string(i + 1),
              {size, (0.3f + 0.12f * static_cast<float>(i % 3)) * span, size}, 0.92f,
              {0.52f, 0.38f, 0.28f, 1.0f}, platform::ShapeKind::Cylinder, hanging[i]);
    }
    top -= 0.05f;
    // The rock underneath narrows to a point, steeply enough that the camera sees its side.
    const float rock = 0.4f + 0.9f * span;
    layer("Rock", {earthBottom.x * 0.94f, rock, earthBottom.z * 0.94f}, 1.0f,
          {0.47f, 0.37f, 0.31f, 1.0f});
    top -= rock;
    return {w, d, kGrassTop - top};
}
