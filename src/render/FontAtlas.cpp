/*
 * Turns a TrueType font into one bitmap of signed distance fields and sets text from it. open()
 * measures the glyphs and reserves their places without drawing; bakeSlot() fills a place once, on
 * demand through bakeGlyphsOf() or for the whole atlas through bakeAll(). A slot number indexes
 * both the glyph and the field tables, and drawnSlotOf() puts the question mark in place of
 * missing characters, so baking and layout choose the same glyph. takeChangedRows() then tells
 * which rows baking has touched.
 */
#include "render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/FileBytes.h"
#include "render/DistanceField.h"
#include "render/StbTrueType.h"

namespace render {
namespace {

constexpr int kPadding = kGlyphPadding;
constexpr unsigned char kOnEdge = 128;  // field value on the outline
// Chosen so that the field falls from its edge value to 0 exactly at the outer rim of the padding.
constexpr float kFieldPerPixel = 128.0f / kPadding;
constexpr int kAtlasWidth = 1024;

// The characters the atlas holds: printable Latin-1, then the game's symbols, in the order
// they are packed.
std::vector<char32_t> atlasCharacters() {
    std::vector<char32_t> characters;
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (c <= 0x7E || c >= 0xA0) characters.push_back(c);
    }
    characters.insert(characters.end(), kSymbols.begin(), kSymbols.end());
    return characters;
}

}  // namespace

// The stb_truetype info keeps a pointer into the font bytes, so those must stay unchanged for as
// long as it is used. Living on the heap, both keep their place when the atlas is moved.
struct FontAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;
    std::vector<std::uint8_t> coverage;  // one glyph's, reused from bake to bake
};

// These are defaulted here because destroying the owned Font needs its complete type.
FontAtlas::FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;
FontAtlas::~FontAtlas() = default;

FontAtlas FontAtlas::openFile(const std::filesystem::path& file, float pixelHeight) {
    const std::optional<std::string> bytes = platform::readFileBytes(file);
    if (!bytes) throw FontError(file.string() + ": cannot open the font file");
    // The parser knows nothing of the file, so its error is thrown again with the path in front.
    try {
        return open(std::vector<unsigned char>(bytes->begin(), bytes->end()), pixelHeight);
    } catch (const FontError& e) {
        throw FontError(file.string() + ": " + e.what());
    }
}

FontAtlas FontAtlas::bakeFile(const std::filesystem::path& file, float pixelHeight) {
    FontAtlas atlas = openFile(file, pixelHeight);
    atlas.bakeAll();
    return atlas;
}

FontAtlas FontAtlas::bake(std::vector<unsigned char> fontData, float pixelHeight) {
    FontAtlas atlas = open(std::move(fontData), pixelHeight);
    atlas.bakeAll();
    return atlas;
}

// Every glyph's metrics and box come from the font's tables, cheaply; the boxes, grown by
// the field's margin, are packed on shelves in the characters' order.
FontAtlas FontAtlas::open(std::vector<unsigned char> fontData, float pixelHeight) {
    FontAtlas atlas;
    atlas.font_ = std::make_unique<Font>();
    Font& font = *atlas.font_;
    font.data = std::move(fontData);
    // The size test comes first, so that the library is not asked to read a header from a buffer
    // shorter than 12 bytes.
    if (font.data.size() < 12 || stbtt_GetFontOffsetForIndex(font.data.data(), 0) < 0 ||
        !stbtt_InitFont(&font.info, font.data.data(), 0))
        throw FontError("not a TrueType font");
    font.scale = stbtt_ScaleForMappingEmToPixels(&font.info, pixelHeight);
    atlas.pixelHeight_ = pixelHeight;
    atlas.fieldUnitsPerPixel_ = kFieldPerPixel;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    atlas.ascent_ = static_cast<float>(ascent) * font.scale;
    atlas.descent_ = static_cast<float>(descent) * font.scale;
    // Slots below 256 are the code points themselves, and the symbols follow. A slot left at zero
    // advance counts as missing in drawnSlotOf().
    atlas.glyphs_.assign(256 + kSymbols.size(), Glyph{});
    atlas.fields_.assign(atlas.glyphs_.size(), Field{});

    int x = 0, y = 0, shelf = 0;
    std::vector<std::size_t> inked;  // the slots with a field, in packing order
    for (const char32_t c : atlasCharacters()) {
        const int index = stbtt_FindGlyphIndex(&font.info, static_cast<int>(c));
        if (index == 0 && c != U' ') continue;  // the font lacks it
        const std::size_t slot = slotOf(c);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font.info, index, &advance, &bearing);
        atlas.glyphs_[slot].advance = static_cast<float>(advance) * font.scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&font.info, index, font.scale, font.scale, &x0, &y0, &x1, &y1);
        if (x1 <= x0 || y1 <= y0) continue;  // nothing to draw: a space
        Field& f = atlas.fields_[slot];
        f = {index, 0, 0, x1 - x0 + 2 * kPadding, y1 - y0 + 2 * kPadding, false};
        // Starts a new shelf when the box does not fit: at x = 1000 a box 30 wide would end at
        // 1030, past 1024. One free pixel stays between boxes and between shelves.
        if (x + f.w > kAtlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.w + 1;
        shelf = std::max(shelf, f.h);
        Glyph& g = atlas.glyphs_[slot];
        g.left = static_cast<float>(x0 - kPadding);
        g.right = g.left + static_cast<float>(f.w);
        // The library's box has y growing downward from the baseline, while glyph metrics here
        // grow upward, hence the change of sign.
        g.top = static_cast<float>(-(y0 - kPadding));
        g.bottom = g.top - static_cast<float>(f.h);
        inked.push_back(slot);
    }
    // Missing characters fall back to this glyph, so a font without it cannot be used.
    if (atlas.glyphs_[U'?'].advance <= 0.0f) throw FontError("the font has no \"?\" glyph");
    int height = 1;
    // Doubles up to the next power of two: 300 rows of shelves give a height of 512.
    while (height < y + shelf)
        height *= 2;
    atlas.width_ = kAtlasWidth;
    atlas.height_ = height;
    atlas.pixels_.assign(static_cast<std::size_t>(kAtlasWidth) * static_cast<std::size_t>(height),
                         0);
    // Texture coordinates need the final height, which is known only once all the boxes are
    // packed.
    for (const std::size_t slot : inked) {
        const Field& f = atlas.fields_[slot];
        Glyph& g = atlas.glyphs_[slot];
        g.u0 = static_cast<float>(f.x) / kAtlasWidth;
        g.u1 = static_cast<float>(f.x + f.w) / kAtlasWidth;
        g.v0 = static_cast<float>(f.y) / static_cast<float>(height);
        g.v1 = static_cast<float>(f.y + f.h) / static_cast<float>(height);
    }
    return atlas;
}

// A glyph's coverage is rasterised inside a margin of kPadding pixels and turned into a
// distance field by an exact Euclidean distance transform: much faster than measuring the
// distance to the outline's curves at every pixel.
void FontAtlas::bakeSlot(std::size_t slot) {
    Field& f = fields_[slot];
    if (f.baked) return;
    f.baked = true;
    Font& font = *font_;
    font.coverage.assign(static_cast<std::size_t>(f.w) * static_cast<std::size_t>(f.h), 0);
    // Drawing starts kPadding rows down and kPadding columns in, with the full box width as
    // stride, which leaves the margin empty for the field to fall off in.
    stbtt_MakeGlyphBitmap(&font.info, font.coverage.data() + kPadding * f.w + kPadding,
                          f.w - 2 * kPadding, f.h - 2 * kPadding, f.w, font.scale, font.scale,
                          f.index);
    const std::vector<std::uint8_t> field =
        distanceFieldOf(font.coverage.data(), f.w, f.h, kOnEdge, kFieldPerPixel);
    for (int row = 0; row < f.h; ++row) {
        std::copy_n(field.begin() + static_cast<std::ptrdiff_t>(row) * f.w, f.w,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(f.y + row) * kAtlasWidth + f.x);
    }
    // Equal ends mean that nothing is pending. Otherwise the range grows to cover both: rows 0 to
    // 40 and 82 to 120 become 0 to 120, including those between.
    if (changedFirst_ == changedEnd_) {
        changedFirst_ = f.y;
        changedEnd_ = f.y + f.h;
    } else {
        changedFirst_ = std::min(changedFirst_, f.y);
        changedEnd_ = std::max(changedEnd_, f.y + f.h);
    }
}

// Bakes what layout() would draw for the text, so a missing character bakes the question mark. The
// result says whether any pixels may have changed.
bool FontAtlas::bakeGlyphsOf(std::string_view utf8) {
    bool any = false;
    for (const char32_t c : decodeUtf8(utf8)) {
        const std::size_t slot = drawnSlotOf(c);
        if (fields_[slot].baked) continue;
        bakeSlot(slot);
        any = true;
    }
    return any;
}

void FontAtlas::bakeAll() {
    for (std::size_t slot = 0; slot < fields_.size(); ++slot)
        bakeSlot(slot);
}

bool FontAtlas::baked(char32_t codePoint) const {
    return fields_[drawnSlotOf(codePoint)].baked;
}

// The range is half-open and is cleared by being read, so the caller must act on it: a second call
// without new baking returns an empty one.
std::pair<int, int> FontAtlas::takeChangedRows() {
    const std::pair<int, int> rows{changedFirst_, changedEnd_};
    changedFirst_ = changedEnd_ = 0;
    return rows;
}

std::size_t FontAtlas::drawnSlotOf(char32_t codePoint) const {
    const std::size_t slot = slotOf(codePoint);
    // The test is the advance, so a glyph to which the font itself gives no width is replaced too.
    return glyphs_[slot].advance > 0.0f ? slot : static_cast<std::size_t>(U'?');
}

std::size_t FontAtlas::slotOf(char32_t codePoint) {
    if (codePoint < 256) return codePoint;
    const auto symbol = std::find(kSymbols.begin(), kSymbols.end(), codePoint);
    // The third symbol, for example, gets slot 258; a character outside both ranges shares the
    // question mark's slot.
    return symbol == kSymbols.end() ? U'?'
                                    : 256 + static_cast<std::size_t>(symbol - kSymbols.begin());
}

const Glyph& FontAtlas::glyph(char32_t codePoint) const {
    return glyphs_[drawnSlotOf(codePoint)];
}

std::vector<char32_t> FontAtlas::decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (byte < 0x80) {
            c = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            // The lead byte gives the count of further bytes and the top bits: C3 A9 starts with
            // 3, then 3 * 64 + 41 gives 233.
            extra = 1;
            c = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2;
            c = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3;
            c = byte & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is rejected before any byte past it is read.
        bool good = i + static_cast<std::size_t>(extra) < text.size() + 0;
        for (int k = 1; good && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) good = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!good) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::vector<PlacedGlyph> FontAtlas::layout(std::string_view utf8, float* advance) const {
    std::vector<PlacedGlyph> out;
    float pen = 0.0f;
    char32_t previous = 0;
    for (const char32_t raw : decodeUtf8(utf8)) {
        const Glyph& g = glyph(raw);
        // Comparing addresses reveals the fallback, so that kerning is looked up for the glyph
        // drawn and not for the missing character.
        const char32_t c = &g == &glyphs_[U'?'] ? U'?' : raw;
        // Kerning belongs to a pair, so it moves the pen before the second glyph is placed; the
        // first glyph of a text has none.
        if (previous) {
            pen += static_cast<float>(stbtt_GetCodepointKernAdvance(
                       &font_->info, static_cast<int>(previous), static_cast<int>(c))) *
                   font_->scale;
        }
        // The entry refers to the atlas's own glyph table, so a layout must not outlive the atlas.
        out.push_back({&g, pen});
        pen += g.advance;
        previous = c;
    }
    if (advance) *advance = pen;
    return out;
}

float FontAtlas::measure(std::string_view utf8) const {
    float advance = 0.0f;
    // Goes through layout(), so the width includes kerning and fallbacks just as drawn.
    layout(utf8, &advance);
    return advance;
}

}  // namespace render
