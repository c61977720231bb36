/*
 * Derives a line's scale, width and pen start from the font's unscaled advance.
 */
#include "render/TextLine.h"

namespace render {

LaidLine layLine(const FontAtlas& font, const TextItem& text) {
    LaidLine line;
    float advance = 0.0f;
    line.glyphs = font.layout(text.text, &advance);
    line.scale = text.pixelSize / font.pixelHeight();
    // An advance of 200 at scale 0.5 is 100 wide; a bound of 80 lowers the scale to 0.4.
    if (text.maxWidth > 0.0f && advance * line.scale > text.maxWidth)
        line.scale = text.maxWidth / advance;
    line.width = advance * line.scale;
    line.startX = text.anchor.x;
    if (text.alignment == platform::TextAlignment::Center) line.startX -= line.width * 0.5f;
    if (text.alignment == platform::TextAlignment::Right) line.startX -= line.width;
    // Puts the scaled midpoint of ascent and descent on the anchor.
    line.baseline = text.anchor.y - (font.ascent() + font.descent()) * 0.5f * line.scale;
    return line;
}

}  // namespace render
