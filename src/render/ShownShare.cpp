/*
 * Measures how much of each group shows by counting ID pixels twice: once with the whole scene
 * drawn together, and once per group with only that group's shapes. A group's number passes from
 * the listed objects to the shapes collected for them or their descendants, and on through the
 * dressing's sources to the storey trims. Groups are numbered from 1, which leaves 0 for the
 * background and for shapes of no group.
 */
#include "render/ShownShare.h"

#include <unordered_map>

#include "platform/SceneObject.h"
#include "render/SceneCollector.h"
#include "render/StoreyDressing.h"
#include "render/gl/IdPass.h"

namespace render {

std::vector<ShownShare> measureShown(
    gl::IdPass& pass, const platform::World& world, const CameraPose& camera, Viewport viewport,
    const std::vector<std::vector<const platform::SceneObject*>>& groups) {
    std::vector<ShownShare> out(groups.size());
    if (groups.empty() || viewport.width <= 0 || viewport.height <= 0) return out;

    std::unordered_map<const platform::SceneObject*, std::uint32_t> groupOf;
    // Group g gets the ID g + 1. Groups past kMaxGroup get no ID, so both their counts stay 0 and
    // their share is 1.
    for (std::size_t g = 0; g < groups.size() && g < gl::IdPass::kMaxGroup; ++g) {
        // try_emplace keeps the first group when an object is listed twice.
        for (const platform::SceneObject* object : groups[g])
            groupOf.try_emplace(object, static_cast<std::uint32_t>(g + 1));
    }
    std::vector<const platform::SceneObject*> objects;
    const std::vector<ShapeInstance> drawn = collectShapes(world, &objects);
    std::vector<std::uint32_t> drawnGroups(drawn.size(), 0);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // The nearest listed object on the way up decides, starting with the shape's own object.
        for (const platform::SceneObject* o = objects[i]; o; o = o->parent()) {
            const auto found = groupOf.find(o);
            if (found == groupOf.end()) continue;
            drawnGroups[i] = found->second;
            break;
        }
    }
    std::vector<std::size_t> sources;
    const std::vector<ShapeInstance> shapes = dressStoreys(drawn, &sources);
    std::vector<std::uint32_t> shapeGroups(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i)
        shapeGroups[i] = drawnGroups[sources[i]];

    const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    const Mat4 viewProjection = projectionMatrix(camera, aspect) * viewMatrix(camera);
    const std::size_t groupCount = groups.size() + 1;
    const std::vector<std::int64_t> together = pass.count(
        shapes, shapeGroups, groupCount, viewProjection, viewport.width, viewport.height);

    std::vector<ShapeInstance> alone;
    std::vector<std::uint32_t> aloneGroups;
    for (std::size_t g = 0; g < out.size(); ++g) {
        const auto id = static_cast<std::uint32_t>(g + 1);
        alone.clear();
        aloneGroups.clear();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (shapeGroups[i] != id) continue;
            alone.push_back(shapes[i]);
            aloneGroups.push_back(id);
        }
        out[g].shown = id < together.size() ? together[id] : 0;
        // With nothing drawn for the group, alone stays 0, which share() turns into 1.
        if (alone.empty()) continue;
        const std::vector<std::int64_t> counts = pass.count(
            alone, aloneGroups, groupCount, viewProjection, viewport.width, viewport.height);
        out[g].alone = counts[id];
    }
    return out;
}

}  // namespace render
