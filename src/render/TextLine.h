#pragma once

// How a line of text (TextItem) is laid on the screen: its glyphs, the scale it is drawn
// at (smaller than its size when it is longer than its bound), where it starts and where
// its baseline runs. The overlay draws by it, and layout checks measure by it.

#include <vector>

#include "render/FontAtlas.h"
#include "render/SceneSnapshot.h"

namespace render {

struct LaidLine {
    std::vector<PlacedGlyph> glyphs;
    float scale = 1.0f;     // framebuffer pixels per bake pixel
    float startX = 0.0f;    // the pen's start, pixels
    float baseline = 0.0f;  // pixels
    float width = 0.0f;     // the line's advance, pixels
};

LaidLine layLine(const FontAtlas& font, const TextItem& text);

}  // namespace render
