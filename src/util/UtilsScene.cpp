/*
 * Finds the nearest of several transforms, grows one box around a hierarchy's renderers and
 * rebuilds UI layouts. The last two gather their components with collectComponentsInChildren and
 * then handle them one by one: enclosing merges each renderer's box into the result, and
 * rebuildLayouts does the work of both public layout calls.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "platform/Handle.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "util/Utils.h"

namespace Brevant::Utils {

namespace {

platform::Bounds enclosing(const platform::Bounds& a, const platform::Bounds& b) {
    const platform::Vec3 aMin = a.min();
    const platform::Vec3 aMax = a.max();
    const platform::Vec3 bMin = b.min();
    const platform::Vec3 bMax = b.max();
    const platform::Vec3 lo{std::min(aMin.x, bMin.x), std::min(aMin.y, bMin.y),
                            std::min(aMin.z, bMin.z)};
    const platform::Vec3 hi{std::max(aMax.x, bMax.x), std::max(aMax.y, bMax.y),
                            std::max(aMax.z, bMax.z)};
    // Given as centre and full size: corners (0, 0, 0) and (4, 2, 2) make centre (2, 1, 1) and
    // size (4, 2, 2).
    return {(lo + hi) * 0.5f, hi - lo};
}

void rebuildLayouts(platform::SceneObject& root) {
    std::vector<platform::RectTransform*> found;
    root.collectComponentsInChildren(found);
    // Handles: fitting one rectangle may switch off or remove another.
    const std::vector<platform::Handle<platform::RectTransform>> rects(found.begin(), found.end());
    for (const auto& rect : rects) {
        // Looked up on each turn and not once before the loop, because an earlier rebuild may have
        // removed this rectangle.
        if (platform::RectTransform* live = rect.get()) {
            platform::LayoutRebuilder::forceRebuildLayoutImmediate(*live);
        }
    }
}

}  // namespace

platform::Transform* Utils::GetClosestTransform(std::span<platform::Transform* const> ofThese,
                                                const platform::Transform& toThis) {
    const platform::Vec3 target = toThis.position();
    platform::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (platform::Transform* candidate : ofThese) {
        if (!candidate) continue;
        const platform::Vec3 d = candidate->position() - target;
        const float squared = (d.x * d.x + d.y * d.y) + d.z * d.z;
        // Squared distances sort like the distances themselves, so no root is needed. The strict
        // test keeps the earlier of two equal candidates, and a NaN distance never passes it.
        if (squared < best) {
            best = squared;
            closest = candidate;
        }
    }
    return closest;
}

platform::Bounds Utils::GetMaxBounds(const platform::SceneObject& g) {
    // Begins as a box of no size, so the object's position stays inside the result even when all
    // renderers lie to one side, and is the whole result when there are none.
    platform::Bounds box{g.transform().position(), platform::Vec3::zero()};
    std::vector<platform::Renderer*> renderers;
    g.collectComponentsInChildren(renderers);
    for (const platform::Renderer* renderer : renderers) {
        box = enclosing(box, renderer->worldBounds());
    }
    return box;
}

void Utils::UpdateUI(platform::SceneObject& obj) {
    rebuildLayouts(obj);
}

void Utils::UpdateLayoutGroups(platform::SceneObject& go) {
    rebuildLayouts(go);
}

}  // namespace Brevant::Utils
