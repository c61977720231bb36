#include "render/OnScreen.h"

#include <algorithm>
#include <unordered_set>

#include "render/SceneCollector.h"
#include "render/StoreyDressing.h"
#include "render/TextLine.h"

namespace render {

platform::Rect textBox(const FontAtlas& font, const TextItem& text) {
    const LaidLine line = layLine(font, text);
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    bool any = false;
    const auto pad = static_cast<float>(kGlyphPadding);
    for (const PlacedGlyph& placed : line.glyphs) {
        const Glyph& g = *placed.glyph;
        if (g.right <= g.left) continue;  // a space
        const float x0 = placed.penX + g.left + pad;
        const float x1 = placed.penX + g.right - pad;
        left = any ? std::min(left, x0) : x0;
        right = any ? std::max(right, x1) : x1;
        bottom = any ? std::min(bottom, g.bottom + pad) : g.bottom + pad;
        top = any ? std::max(top, g.top - pad) : g.top - pad;
        any = true;
    }
    if (!any) return {line.startX, line.baseline, 0.0f, 0.0f};
    return {line.startX + left * line.scale, line.baseline + bottom * line.scale,
            (right - left) * line.scale, (top - bottom) * line.scale};
}

std::optional<platform::Rect> drawnTextBox(const FontAtlas& font, const SceneSnapshot& frame,
                                           const platform::TextLabel& label) {
    for (const OverlayItem& item : frame.overlay) {
        const auto* text = std::get_if<TextItem>(&item);
        if (text && text->source == &label && text->color.a > 0.0f) return textBox(font, *text);
    }
    return std::nullopt;
}

std::optional<platform::Rect> shapesBox(const platform::World& world, const CameraPose& camera,
                                        Viewport viewport,
                                        const std::vector<const platform::SceneObject*>& group) {
    if (group.empty() || viewport.width <= 0 || viewport.height <= 0) return std::nullopt;
    const std::unordered_set<const platform::SceneObject*> members(group.begin(), group.end());
    std::vector<const platform::SceneObject*> objects;
    const std::vector<ShapeInstance> drawn = collectShapes(world, &objects);
    std::vector<bool> inGroup(drawn.size(), false);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (const platform::SceneObject* o = objects[i]; o && !inGroup[i]; o = o->parent())
            inGroup[i] = members.contains(o);
    }
    std::vector<std::size_t> sources;
    const std::vector<ShapeInstance> shapes = dressStoreys(drawn, &sources);

    const float width = static_cast<float>(viewport.width);
    const float height = static_cast<float>(viewport.height);
    const Mat4 viewProjection = projectionMatrix(camera, width / height) * viewMatrix(camera);
    float left = width;
    float right = 0.0f;
    float bottom = height;
    float top = 0.0f;
    bool any = false;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!inGroup[sources[i]]) continue;
        const ShapeInstance& s = shapes[i];
        for (int corner = 0; corner < 8; ++corner) {
            const platform::Vec3 unit{(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                      (corner & 4) ? 0.5f : -0.5f};
            const platform::Vec3 local{unit.x * s.scale.x, unit.y * s.scale.y, unit.z * s.scale.z};
            const platform::Vec3 point = s.position + s.rotation * local;
            if (clipW(viewProjection, point) <= 0.0f) continue;
            const platform::Vec3 ndc = transformPoint(viewProjection, point);
            const float x = (ndc.x + 1.0f) * 0.5f * width;
            const float y = (ndc.y + 1.0f) * 0.5f * height;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
            any = true;
        }
    }
    if (!any) return std::nullopt;
    return platform::Rect{left, bottom, right - left, top - bottom};
}

}  // namespace render
