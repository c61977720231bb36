/*
 * Builds the scenery as a tree of scene objects: one "Sky" node under the board, the clouds and
 * islets under it, and their coloured shapes under those. Positions are local to the parent, so
 * moving a cloud or the whole sky carries its pieces along. The island's extent sets the places
 * and sizes, which keeps the composition alike from board to board.
 */
#include "board/SkyScenery.h"

#include <algorithm>
#include <string>

#include "platform/Renderer.h"

namespace {

using platform::SceneObject;
using platform::Vec3;

// Makes the child, hands it to `parent` and gives it a renderer. Shadows are turned off here, in
// the one place the shapes pass through, so a shape added another way would have to do the same.
// The reference returned is to an object that `parent` holds.
SceneObject& addPiece(SceneObject& parent, std::string name, Vec3 at, platform::ShapeKind shape,
                      Vec3 size, platform::Color color, float taper = 0.0f) {
    SceneObject& o = parent.adoptChild(SceneObject::createDetached(std::move(name)));
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<platform::Renderer>();
    r.shape = shape;
    r.size = size;
    r.material.color = color;
    r.taper = taper;
    r.castShadows = false;
    return o;
}

// A cloud of five overlapping puffs, `s` across its middle puff.
void addCloud(SceneObject& sky, int number, Vec3 at, float s) {
    SceneObject& cloud =
        sky.adoptChild(SceneObject::createDetached("Cloud " + std::to_string(number)));
    cloud.transform().setLocalPosition(at);
    struct Puff {
        Vec3 offset, size;
    };
    // Offsets and sizes are for a cloud of scale 1 and are both multiplied by `s`, so the overlap
    // stays the same at any scale: at 2 the second puff sits 1.16 to the side and is 1.5 wide.
    const Puff puffs[] = {
        {{0.0f, 0.0f, 0.0f}, {1.0f, 0.62f, 0.8f}},
        {{0.58f, -0.08f, 0.08f}, {0.75f, 0.5f, 0.65f}},
        {{-0.6f, -0.1f, -0.05f}, {0.7f, 0.45f, 0.6f}},
        {{0.15f, 0.22f, 0.03f}, {0.65f, 0.55f, 0.55f}},
        {{-0.25f, 0.15f, 0.15f}, {0.55f, 0.45f, 0.5f}},
    };
    const platform::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < std::size(puffs); ++i) {
        addPiece(cloud, "Puff " + std::to_string(i + 1), puffs[i].offset * s,
                 platform::ShapeKind::Sphere, puffs[i].size * s, white);
    }
}

// A small far-off island with a tree, `s` across.
void addIslet(SceneObject& sky, int number, Vec3 at, float s) {
    SceneObject& islet =
        sky.adoptChild(SceneObject::createDetached("Islet " + std::to_string(number)));
    islet.transform().setLocalPosition(at);
    // The heights fit together for shapes centred on their positions: the grass reaches from 0
    // down to -0.16 s, the earth from there to -0.76 s, and the tree starts 0.01 s above the
    // grass. Change one and the others must follow.
    addPiece(islet, "Grass", {0.0f, -0.08f * s, 0.0f}, platform::ShapeKind::Cylinder,
             {s, 0.16f * s, 0.8f * s}, {0.53f, 0.75f, 0.36f, 1.0f});
    addPiece(islet, "Earth", {0.0f, -0.46f * s, 0.0f}, platform::ShapeKind::Cylinder,
             {0.96f * s, 0.6f * s, 0.77f * s}, {0.6f, 0.45f, 0.34f, 1.0f}, 0.85f);
    addPiece(islet, "Tree", {0.15f * s, 0.18f * s, 0.0f}, platform::ShapeKind::Sphere,
             {0.3f * s, 0.34f * s, 0.3f * s}, {0.36f, 0.62f, 0.3f, 1.0f});
}

}  // namespace

void addSkyScenery(SceneObject& board, const IslandExtent& island) {
    SceneObject& sky = board.adoptChild(SceneObject::createDetached("Sky"));
    // Sideways places go by the width and places in depth by the depth, while heights and sizes go
    // by the longer side. A 4 by 2 island has a span of 4, so its first cloud is at (-2.56, -1.2,
    // -0.3) with a scale of 1.68.
    const float w = island.width, d = island.depth;
    const float span = std::max(w, d);
    // Beside the island at the screen's edges, under its tip, and behind it.
    addCloud(sky, 1, {-0.64f * w, -0.3f * span, -0.15f * d}, 0.42f * span);
    addCloud(sky, 2, {0.68f * w, -0.55f * span, 0.2f * d}, 0.5f * span);
    addCloud(sky, 3, {-0.15f * w, -1.35f * span, -0.1f * d}, 0.62f * span);
    // The island's far edge is at half its depth, so 1.1 and more put these pieces beyond it.
    addCloud(sky, 4, {0.6f * w, 0.1f * span, 1.1f * d}, 0.34f * span);
    addCloud(sky, 5, {-0.62f * w, 0.25f * span, 1.3f * d}, 0.38f * span);
    addIslet(sky, 1, {-0.95f * w, -0.05f * span, 2.0f * d}, 0.3f * span);
    addIslet(sky, 2, {0.95f * w, -0.45f * span, 1.4f * d}, 0.22f * span);
}
