/*
 * Turns the overlay's panels and texts into one list of instances and draws them in a single
 * blended call. draw() empties the list, has addPanel and addText append to it in the overlay's
 * order, sends the atlas rows that new glyphs changed, then uploads the list and draws it.
 * Instances blend in the order they were appended, so later items cover earlier ones. The pass
 * keeps a pointer to the font atlas, which must outlive it.
 */
#include "render/gl/OverlayPass.h"

#include <variant>

#include "render/TextLine.h"
#include "render/gl/InstancedQuad.h"
#include "render/gl/Shaders.h"

namespace render::gl {
namespace {

// Four vec4s: the rectangle, the atlas corners, the colour, and last a 0 for a panel or 1 for a
// glyph, the corner radius, the softness, and a panel's angle or a glyph's growth. Both kinds must
// fill all 16, or every instance after them is read shifted.
constexpr std::size_t kFloatsPerInstance = 16;
// How far an outline reaches outside the glyph, in field units (0.5 is the glyph's edge).
constexpr float kOutlineGrowth = 0.16f;

}  // namespace

OverlayPass::OverlayPass(FontAtlas& font)
    : font_(&font),
      program_("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment),
      vertexArray_(makeVertexArray()),
      corners_(makeBuffer()),
      instances_(makeBuffer()),
      atlas_(makeTexture()) {
    setUpInstancedQuad(vertexArray_, corners_, instances_, kFloatsPerInstance / 4);

    glBindTexture(GL_TEXTURE_2D, atlas_.get());
    // Rows are one byte per texel without padding; the default alignment of 4 would misread an
    // atlas whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels().data());
    font.takeChangedRows();  // all of them were just taken
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void OverlayPass::addPanel(const PanelItem& p) {
    if (p.rect.width <= 0.0f || p.rect.height <= 0.0f || p.color.a <= 0.0f) return;
    staging_.insert(staging_.end(),
                    {p.rect.x, p.rect.y, p.rect.width, p.rect.height, 0, 0, 0, 0, p.color.r,
                     p.color.g, p.color.b, p.color.a, 0.0f, p.cornerRadius, p.softness, p.angle});
}

void OverlayPass::addGlyphs(const TextItem& text, platform::Vec2 offset, platform::Color color,
                            float softness, float growth) {
    const LaidLine line = layLine(*font_, text);
    const float scale = line.scale;
    for (const PlacedGlyph& placed : line.glyphs) {
        const Glyph& g = *placed.glyph;
        if (g.right <= g.left) continue;  // a space
        // The pen and the glyph's bounds share the font's units, and scale takes them to the
        // line's size: a start of 100, pen 10, left 2, right 12 and scale 0.5 give an x of 106 and
        // a width of 5.
        staging_.insert(staging_.end(),
                        {line.startX + (placed.penX + g.left) * scale + offset.x,
                         line.baseline + g.bottom * scale + offset.y, (g.right - g.left) * scale,
                         (g.top - g.bottom) * scale, g.u0, g.v0, g.u1, g.v1, color.r, color.g,
                         color.b, color.a, 1.0f, 0.0f, softness, growth});
    }
}

void OverlayPass::addText(const TextItem& text) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    font_->bakeGlyphsOf(text.text);  // those it draws first, sent to the texture before the draw
    if (text.shadow) {
        // A soft drop shadow and a dark outline of the text's own hue: readable on sky,
        // grass and buildings alike.
        const platform::Color c = text.color;
        const platform::Color shade{0.04f, 0.06f, 0.1f, 0.45f * c.a};
        // The offset grows with the text: at a pixel size of 100 the shadow lies 3 to the right
        // and 7 lower.
        addGlyphs(text, {text.pixelSize * 0.03f, -text.pixelSize * 0.07f}, shade, 0.14f, 0.2f);
        const platform::Color outline{c.r * 0.3f, c.g * 0.25f, c.b * 0.25f + 0.04f, c.a};
        addGlyphs(text, {}, outline, 0.0f, kOutlineGrowth);
    }
    // Appended last, so that it blends over its own shadow and outline.
    addGlyphs(text, {}, text.color, 0.0f, 0.0f);
}

// The rows of the atlas that the frame's new glyphs changed go to the texture.
void OverlayPass::uploadBakedGlyphs() {
    // The range excludes `end`, so equal ends mean that no row changed.
    const auto [first, end] = font_->takeChangedRows();
    if (first == end) return;
    glBindTexture(GL_TEXTURE_2D, atlas_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only whole rows are sent, starting from the first changed one: in an atlas 512 wide, row 10
    // begins at byte 5120.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, font_->width(), end - first, GL_RED,
                    GL_UNSIGNED_BYTE,
                    font_->pixels().data() + static_cast<std::ptrdiff_t>(first) * font_->width());
}

void OverlayPass::draw(const SceneSnapshot& scene, FrameStats& stats) {
    staging_.clear();
    for (const OverlayItem& item : scene.overlay) {
        if (const auto* panel = std::get_if<PanelItem>(&item)) {
            addPanel(*panel);
        } else {
            addText(std::get<TextItem>(item));
        }
    }
    // Has to follow the loop, as addText bakes the glyphs, and come before the draw that samples
    // them.
    uploadBakedGlyphs();
    const auto count = static_cast<GLsizei>(staging_.size() / kFloatsPerInstance);
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)),
                 staging_.data(), GL_STREAM_DRAW);
    // The overlay has no depth of its own and must not be hidden by what the scene left in the
    // depth buffer.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha is added with a factor of one, so an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where a source factor of alpha would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uViewportSize"), static_cast<float>(scene.viewport.width),
                static_cast<float>(scene.viewport.height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.get());
    glUniform1i(program_.uniform("uAtlas"), 0);
    glBindVertexArray(vertexArray_.get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    ++stats.drawCalls;
    stats.instances += count;
    // A strip of four vertices is two triangles.
    stats.triangles += 2LL * count;
}

}  // namespace render::gl
