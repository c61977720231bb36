#pragma once

// A signed-distance-field glyph atlas of a TrueType font, baked with stb_truetype, and the
// text layout that uses it. SDF glyphs stay sharp from small labels to the big titles of a
// phone screen, from one small single-channel texture.
//
// Opening the font lays every glyph out (its metrics and its place in the atlas) at once,
// but bakes a glyph's field only when a text first needs it (bakeGlyphsOf): a start shows
// its first texts after some twenty glyphs, not two hundred. A glyph's field and place are
// the same whenever it is baked.
//
// The atlas holds the printable Latin-1 characters (U+0020 to U+007E, U+00A0 to U+00FF)
// and the game's symbols (kSymbols: the four arrows, the stars and the ellipsis); any other
// character of a text is drawn as "?". Texts are UTF-8; a malformed byte reads as
// one unknown character. All lengths are in pixels at the bake size (`pixelHeight`); scale
// them by the size you draw at over pixelHeight.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace render {

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The characters beyond Latin-1 that the game's texts use: the arrows of the hints and
// tips, the stars of a result (filled and empty), and the ellipsis of a button at work
// ("Making…").
inline constexpr std::array<char32_t, 7> kSymbols{U'\u2190', U'\u2191', U'\u2192', U'\u2193',
                                                  U'\u2605', U'\u2606', U'\u2026'};

// Bake pixels of distance field around each glyph's ink, inside its quad.
inline constexpr int kGlyphPadding = 5;

struct Glyph {
    float advance = 0.0f;
    // The quad around the pen position, y up from the baseline.
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    // Its place in the atlas, in shares of the atlas size (v grows downward, row 0 first).
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

struct PlacedGlyph {
    const Glyph* glyph;
    float penX;  // from the start of the line, bake pixels
};

class FontAtlas {
public:
    // The atlas with no field baked yet. Throws FontError when the data is not a font the
    // baker can read, or has no "?"; the file's errors name it.
    static FontAtlas open(std::vector<unsigned char> fontData, float pixelHeight = 36.0f);
    static FontAtlas openFile(const std::filesystem::path& file, float pixelHeight = 36.0f);
    // The same with every glyph baked.
    static FontAtlas bake(std::vector<unsigned char> fontData, float pixelHeight = 36.0f);
    static FontAtlas bakeFile(const std::filesystem::path& file, float pixelHeight = 36.0f);

    FontAtlas(FontAtlas&&) noexcept;
    FontAtlas& operator=(FontAtlas&&) noexcept;
    ~FontAtlas();

    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major, top row first, one byte a pixel: 128 on the outline, more inside; 0 where
    // no glyph is baked yet.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    float pixelHeight() const { return pixelHeight_; }
    // Distance in bake pixels that one step of the field's byte value stands for, inverted:
    // field values change by this many units per pixel.
    float fieldUnitsPerPixel() const { return fieldUnitsPerPixel_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline

    // Bakes the fields of the glyphs a UTF-8 text draws that are not baked yet ("?"'s for a
    // character the atlas lacks); true when it baked any.
    bool bakeGlyphsOf(std::string_view utf8);
    void bakeAll();
    bool baked(char32_t codePoint) const;
    // The rows of pixels() that bakes changed since the last call, as [first, end); first ==
    // end when none did. A texture made from pixels() takes these rows again.
    std::pair<int, int> takeChangedRows();

    // The glyph of a code point, or that of "?" when the atlas lacks it.
    const Glyph& glyph(char32_t codePoint) const;
    // The line's glyphs with their pen positions, kerning applied, and its total advance.
    std::vector<PlacedGlyph> layout(std::string_view utf8, float* advance = nullptr) const;
    float measure(std::string_view utf8) const;

    static std::vector<char32_t> decodeUtf8(std::string_view text);

private:
    struct Font;
    FontAtlas();
    // Where a code point's glyph is kept: Latin-1 by its code point, then the symbols; "?"'s
    // place for any other.
    static std::size_t slotOf(char32_t codePoint);
    // The slot whose glyph a code point draws: its own, or "?"'s.
    std::size_t drawnSlotOf(char32_t codePoint) const;
    void bakeSlot(std::size_t slot);

    std::unique_ptr<Font> font_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    float pixelHeight_ = 0.0f;
    float fieldUnitsPerPixel_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    int changedFirst_ = 0;  // rows changed since takeChangedRows, [first, end)
    int changedEnd_ = 0;

    std::vector<Glyph> glyphs_;  // by slotOf(); missing ones are empty
    // By slot: the font's glyph index, the field's place and size in pixels, and whether it
    // is baked (a glyph with no ink counts as baked).
    struct Field {
        int index = 0;
        int x = 0, y = 0, w = 0, h = 0;
        bool baked = true;
    };
    std::vector<Field> fields_;
};

}  // namespace render
