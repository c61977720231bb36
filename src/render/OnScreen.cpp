/*
 * Measures where drawn text and shapes land in the framebuffer, reusing the layout, shape
 * collection, storey dressing and camera matrices of the renderer's other code. Text boxes come
 * from laid-out glyph quads with their padding removed. Shape boxes come from projected corners,
 * each traced back through the dressed shape and the collected shape to an object's group.
 */
#include "render/OnScreen.h"

#include <algorithm>
#include <unordered_map>

#include "render/SceneCollector.h"
#include "render/StoreyDressing.h"
#include "render/TextLine.h"

namespace render {

platform::Rect textBox(const FontAtlas& font, const TextItem& text) {
    const LaidLine line = layLine(font, text);
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    // Until a glyph with ink is met the bounds mean nothing; merging with their zeros would
    // stretch the box to the line's start.
    bool any = false;
    const auto pad = static_cast<float>(kGlyphPadding);
    for (const PlacedGlyph& placed : line.glyphs) {
        const Glyph& g = *placed.glyph;
        if (g.right <= g.left) continue;  // a space
        // Glyph quads include the padding of the distance field, so it comes off each side. With
        // padding 5, a pen at 10 and a quad from -4 to 26, the ink runs from 11 to 31.
        const float x0 = placed.penX + g.left + pad;
        const float x1 = placed.penX + g.right - pad;
        left = any ? std::min(left, x0) : x0;
        right = any ? std::max(right, x1) : x1;
        bottom = any ? std::min(bottom, g.bottom + pad) : g.bottom + pad;
        top = any ? std::max(top, g.top - pad) : g.top - pad;
        any = true;
    }
    // A line with no ink still has a place: an empty box at its start on the baseline.
    if (!any) return {line.startX, line.baseline, 0.0f, 0.0f};
    return {line.startX + left * line.scale, line.baseline + bottom * line.scale,
            (right - left) * line.scale, (top - bottom) * line.scale};
}

std::optional<platform::Rect> drawnTextBox(const FontAtlas& font, const SceneSnapshot& frame,
                                           const platform::TextLabel& label) {
    for (const OverlayItem& item : frame.overlay) {
        const auto* text = std::get_if<TextItem>(&item);
        // Labels are matched by address, not by their text, so two labels with equal words stay
        // apart. A fully transparent match is passed over and the search goes on.
        if (text && text->source == &label && text->color.a > 0.0f) return textBox(font, *text);
    }
    return std::nullopt;
}

std::vector<std::optional<platform::Rect>> shapesBoxes(
    const platform::World& world, const CameraPose& camera, Viewport viewport,
    const std::vector<std::vector<const platform::SceneObject*>>& groups) {
    std::vector<std::optional<platform::Rect>> boxes(groups.size());
    // Returning here also keeps the aspect ratio below from dividing by a zero height. The result
    // still has one empty entry per group.
    if (groups.empty() || viewport.width <= 0 || viewport.height <= 0) return boxes;
    std::unordered_map<const platform::SceneObject*, std::size_t> groupOf;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const platform::SceneObject* object : groups[g])
            groupOf.try_emplace(object, g);
    }
    std::vector<const platform::SceneObject*> objects;
    const std::vector<ShapeInstance> drawn = collectShapes(world, &objects);
    std::vector<std::optional<std::size_t>> drawnGroup(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // The walk starts at the shape's own object and stops at the first listed one, so the
        // nearest listed ancestor decides the group.
        for (const platform::SceneObject* o = objects[i]; o && !drawnGroup[i]; o = o->parent()) {
            if (const auto found = groupOf.find(o); found != groupOf.end())
                drawnGroup[i] = found->second;
        }
    }
    // Dressing may change the list of shapes, so sources leads from each dressed shape back to its
    // index in drawn, and so to drawnGroup.
    std::vector<std::size_t> sources;
    const std::vector<ShapeInstance> shapes = dressStoreys(drawn, &sources);

    const float width = static_cast<float>(viewport.width);
    const float height = static_cast<float>(viewport.height);
    const Mat4 viewProjection = projectionMatrix(camera, width / height) * viewMatrix(camera);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const std::optional<std::size_t> group = drawnGroup[sources[i]];
        if (!group) continue;
        const ShapeInstance& s = shapes[i];
        std::optional<platform::Rect>& box = boxes[*group];
        // The three bits of corner choose the signs of x, y and z: corner 5 (binary 101) is (0.5,
        // -0.5, 0.5).
        for (int corner = 0; corner < 8; ++corner) {
            const platform::Vec3 unit{(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                      (corner & 4) ? 0.5f : -0.5f};
            const platform::Vec3 local{unit.x * s.scale.x, unit.y * s.scale.y, unit.z * s.scale.z};
            const platform::Vec3 point = s.position + s.rotation * local;
            // A corner at or behind the camera plane has no usable projection: dividing by a
            // negative w would mirror it. The shape's other corners still count.
            if (clipW(viewProjection, point) <= 0.0f) continue;
            const platform::Vec3 ndc = transformPoint(viewProjection, point);
            // From -1 ... 1 to pixels: an ndc.x of 0.5 on a width of 1000 gives 750. Nothing is
            // clamped, so a box can reach past the viewport.
            const float x = (ndc.x + 1.0f) * 0.5f * width;
            const float y = (ndc.y + 1.0f) * 0.5f * height;
            if (!box) {
                box = platform::Rect{x, y, 0.0f, 0.0f};
                continue;
            }
            // The far edges are taken before x and y move, since width and height are measured
            // from the old corner.
            const float right = std::max(box->x + box->width, x);
            const float top = std::max(box->y + box->height, y);
            box->x = std::min(box->x, x);
            box->y = std::min(box->y, y);
            box->width = right - box->x;
            box->height = top - box->y;
        }
    }
    return boxes;
}

}  // namespace render
