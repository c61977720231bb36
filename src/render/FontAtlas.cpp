#include "render/FontAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/FileBytes.h"
#include "render/DistanceField.h"
#include "render/StbTrueType.h"

namespace render {
namespace {

constexpr int kPadding = kGlyphPadding;
constexpr unsigned char kOnEdge = 128;  // field value on the outline
constexpr float kFieldPerPixel = 128.0f / kPadding;
constexpr int kAtlasWidth = 1024;

// The characters baked: printable Latin-1, then the game's symbols.
std::vector<char32_t> bakedCharacters() {
    std::vector<char32_t> characters;
    for (char32_t c = 0x20; c <= 0xFF; ++c) {
        if (c <= 0x7E || c >= 0xA0) characters.push_back(c);
    }
    characters.insert(characters.end(), kSymbols.begin(), kSymbols.end());
    return characters;
}

FontAtlas bakeAll(FontBaker baker) {
    while (!baker.done())
        baker.bakeNext();
    return std::move(baker).finish();
}

}  // namespace

struct FontAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

FontAtlas::FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;
FontAtlas::~FontAtlas() = default;

FontAtlas FontAtlas::bakeFile(const std::filesystem::path& file, float pixelHeight) {
    return bakeAll(FontBaker::fromFile(file, pixelHeight));
}

FontAtlas FontAtlas::bake(std::vector<unsigned char> fontData, float pixelHeight) {
    return bakeAll(FontBaker(std::move(fontData), pixelHeight));
}

// Every glyph's field is baked first, then they are packed on shelves. Each glyph's coverage
// is rasterised once, inside a margin of kPadding pixels, and turned into a distance field by
// an exact Euclidean distance transform: much faster than measuring the distance to the
// outline's curves at every pixel.
struct FontBaker::Baking {
    struct Baked {
        char32_t codePoint;
        std::vector<std::uint8_t> field;
        int w, h, xoff, yoff;
    };
    FontAtlas atlas;
    std::string source;  // the file baked, for messages; empty for bytes in memory
    std::vector<char32_t> characters = bakedCharacters();
    std::size_t next = 0;
    std::vector<std::uint8_t> coverage;
    std::vector<Baked> baked;
};

FontBaker::FontBaker(std::vector<unsigned char> fontData, float pixelHeight)
    : baking_(std::make_unique<Baking>()) {
    FontAtlas& atlas = baking_->atlas;
    atlas.font_ = std::make_unique<FontAtlas::Font>();
    FontAtlas::Font& font = *atlas.font_;
    font.data = std::move(fontData);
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
    atlas.glyphs_.assign(256 + kSymbols.size(), Glyph{});
}

FontBaker FontBaker::fromFile(const std::filesystem::path& file, float pixelHeight) {
    const std::optional<std::string> bytes = platform::readFileBytes(file);
    if (!bytes) throw FontError(file.string() + ": cannot open the font file");
    try {
        FontBaker baker(std::vector<unsigned char>(bytes->begin(), bytes->end()), pixelHeight);
        baker.baking_->source = file.string();
        return baker;
    } catch (const FontError& e) {
        throw FontError(file.string() + ": " + e.what());
    }
}

FontBaker::FontBaker(FontBaker&&) noexcept = default;
FontBaker& FontBaker::operator=(FontBaker&&) noexcept = default;
FontBaker::~FontBaker() = default;

bool FontBaker::done() const {
    return !baking_ || baking_->next >= baking_->characters.size();
}

void FontBaker::bakeNext() {
    if (done()) return;
    Baking& b = *baking_;
    const char32_t c = b.characters[b.next++];
    const FontAtlas::Font& font = *b.atlas.font_;
    const int index = stbtt_FindGlyphIndex(&font.info, static_cast<int>(c));
    if (index == 0 && c != U' ') return;  // the font lacks it
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font.info, index, &advance, &bearing);
    b.atlas.glyphs_[FontAtlas::slotOf(c)].advance = static_cast<float>(advance) * font.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font.info, index, font.scale, font.scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return;  // nothing to draw: a space
    Baking::Baked glyph{
        c, {}, x1 - x0 + 2 * kPadding, y1 - y0 + 2 * kPadding, x0 - kPadding, y0 - kPadding};
    b.coverage.assign(static_cast<std::size_t>(glyph.w) * static_cast<std::size_t>(glyph.h), 0);
    stbtt_MakeGlyphBitmap(&font.info, b.coverage.data() + kPadding * glyph.w + kPadding, x1 - x0,
                          y1 - y0, glyph.w, font.scale, font.scale, index);
    glyph.field = distanceFieldOf(b.coverage.data(), glyph.w, glyph.h, kOnEdge, kFieldPerPixel);
    b.baked.push_back(std::move(glyph));
}

FontAtlas FontBaker::finish() && {
    FontAtlas atlas = std::move(baking_->atlas);
    const std::vector<Baking::Baked>& baked = baking_->baked;
    if (atlas.glyphs_[U'?'].advance <= 0.0f) {
        const std::string& source = baking_->source;
        throw FontError((source.empty() ? "" : source + ": ") + "the font has no \"?\" glyph");
    }

    int x = 0, y = 0, shelf = 0;
    std::vector<std::pair<int, int>> places;
    for (const Baking::Baked& b : baked) {
        if (x + b.w > kAtlasWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        places.emplace_back(x, y);
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    int height = 1;
    while (height < y + shelf)
        height *= 2;
    atlas.width_ = kAtlasWidth;
    atlas.height_ = height;
    atlas.pixels_.assign(static_cast<std::size_t>(kAtlasWidth) * height, 0);
    for (std::size_t i = 0; i < baked.size(); ++i) {
        const Baking::Baked& b = baked[i];
        const auto [px, py] = places[i];
        for (int row = 0; row < b.h; ++row) {
            std::copy_n(
                b.field.begin() + static_cast<std::ptrdiff_t>(row) * b.w, b.w,
                atlas.pixels_.begin() + static_cast<std::ptrdiff_t>((py + row) * kAtlasWidth + px));
        }
        Glyph& g = atlas.glyphs_[FontAtlas::slotOf(b.codePoint)];
        g.left = static_cast<float>(b.xoff);
        g.right = static_cast<float>(b.xoff + b.w);
        g.top = static_cast<float>(-b.yoff);
        g.bottom = static_cast<float>(-b.yoff - b.h);
        g.u0 = static_cast<float>(px) / kAtlasWidth;
        g.u1 = static_cast<float>(px + b.w) / kAtlasWidth;
        g.v0 = static_cast<float>(py) / static_cast<float>(height);
        g.v1 = static_cast<float>(py + b.h) / static_cast<float>(height);
    }
    baking_.reset();
    return atlas;
}

std::size_t FontAtlas::slotOf(char32_t codePoint) {
    if (codePoint < 256) return codePoint;
    const auto symbol = std::find(kSymbols.begin(), kSymbols.end(), codePoint);
    return symbol == kSymbols.end() ? U'?'
                                    : 256 + static_cast<std::size_t>(symbol - kSymbols.begin());
}

const Glyph& FontAtlas::glyph(char32_t codePoint) const {
    const Glyph& g = glyphs_[slotOf(codePoint)];
    return g.advance > 0.0f ? g : glyphs_[U'?'];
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
        bool good = i + static_cast<std::size_t>(extra) < text.size() + 0;
        for (int k = 1; good && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) good = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!good) {
            out.push_back(0xFFFD);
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
        const char32_t c = &g == &glyphs_[U'?'] ? U'?' : raw;
        if (previous) {
            pen += static_cast<float>(stbtt_GetCodepointKernAdvance(
                       &font_->info, static_cast<int>(previous), static_cast<int>(c))) *
                   font_->scale;
        }
        out.push_back({&g, pen});
        pen += g.advance;
        previous = c;
    }
    if (advance) *advance = pen;
    return out;
}

float FontAtlas::measure(std::string_view utf8) const {
    float advance = 0.0f;
    layout(utf8, &advance);
    return advance;
}

}  // namespace render
