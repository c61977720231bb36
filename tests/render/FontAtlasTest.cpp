/*
 * Checks how a FontAtlas decodes text, measures and lays it out, and stores its glyphs, using the
 * font in the content folder. One fully baked atlas is shared by the tests as a constant; a
 * second, opened without baking, is filled on demand and compared with it. A glyph has a box in
 * bake pixels around the baseline and a place in the atlas given as shares of its width and
 * height, and several checks turn one into the other. Glyphs are told apart by address, since a
 * character without its own glyph gets the very one of the question mark.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "render/FontAtlas.h"
#include "render/SceneRenderer.h"
#include "support/TempFolder.h"

namespace {

using render::FontAtlas;

// Bakes the font at the first call and keeps it for the rest of the run, so the cost is paid once.
// It is constant because the tests share it; one that bakes more glyphs needs an atlas of its own.
const FontAtlas& shippedFont() {
    static const FontAtlas font =
        FontAtlas::bakeFile(render::SceneRenderer::fontPath(SKYSTACK_CONTENT_DIR));
    return font;
}

TEST(FontAtlas, DecodesUtf8AndReadsAMalformedByteAsOneUnknownCharacter) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string decoded;
    };
    // In the second case 0xC3 carries 3 and 0xA9 carries 0x29, so the character is 3 * 64 + 0x29 =
    // 0xE9. In the malformed ones the good characters around the bad byte have to survive. A
    // letter right after a hex escape must not be a hex digit, or the escape would swallow it; z
    // is not one.
    const Case cases[] = {
        {"ascii", "+100", U"+100"},
        {"two-byte Latin-1", "caf\xC3\xA9", U"caf\u00E9"},
        {"three-byte euro", "\xE2\x82\xAC", U"\u20AC"},
        {"lone continuation byte", "a\x80z", U"a\uFFFDz"},
        {"cut-off sequence", "a\xC3", U"a\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char32_t> got = FontAtlas::decodeUtf8(c.text);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.decoded);
    }
}

TEST(FontAtlas, LaysOutWithKerningAndDrawsMissingCharactersAsAQuestionMark) {
    const FontAtlas& font = shippedFont();
    EXPECT_GT(font.measure("Level complete!"), font.measure("Level"));
    EXPECT_LT(font.measure("AV"), font.measure("A") + font.measure("V")) << "kerning";
    EXPECT_EQ(font.measure("\xE2\x82\xAC"), font.measure("?")) << "no euro in Latin-1";
    // The same character must give the same address each time, or the comparisons of addresses
    // below would prove nothing.
    EXPECT_EQ(&font.glyph(U'\u00E9'), &font.glyph(U'\u00E9'));
    EXPECT_NE(&font.glyph(U'\u00E9'), &font.glyph(U'?')) << "Latin-1 letters are baked";
    for (const char32_t symbol : render::kSymbols)
        EXPECT_NE(&font.glyph(symbol), &font.glyph(U'?')) << "the game's symbols are baked";
    // The three bytes decode to U+2605, so this goes the whole way from UTF-8 through the layout
    // to a glyph.
    EXPECT_NE(font.layout("\xE2\x98\x85").front().glyph, &font.glyph(U'?')) << "and laid out";
    EXPECT_EQ(font.measure(""), 0.0f);
}

TEST(FontAtlas, TheAtlasHoldsADistanceFieldOfEveryGlyph) {
    const FontAtlas& font = shippedFont();
    // sample indexes the pixels from width and height without a check, so the sizes have to agree
    // first.
    ASSERT_EQ(font.pixels().size(), static_cast<std::size_t>(font.width() * font.height()));
    const render::Glyph& o = font.glyph(U'O');
    // The middle of the O's ring is inside (above the edge value), its hole outside.
    const auto sample = [&](float u, float v) {
        const int x = static_cast<int>(u * static_cast<float>(font.width()));
        const int y = static_cast<int>(v * static_cast<float>(font.height()));
        return font.pixels()[static_cast<std::size_t>(y * font.width() + x)];
    };
    const float midV = (o.v0 + o.v1) / 2;
    EXPECT_LT(sample((o.u0 + o.u1) / 2, midV), 128) << "the hole";
    // Ten pixels from the box's left edge is past the five of margin and within the left stroke of
    // the O.
    EXPECT_GT(sample(o.u0 + 10.0f / static_cast<float>(font.width()), midV), 128) << "the ring";
    // The small step keeps the cast to int from landing on the column before the box.
    EXPECT_LT(sample(o.u0 + 0.001f, midV), 128) << "the padding";
}

TEST(FontAtlas, GlyphBoxesStandOnTheBaselineWithTheirFieldsMargin) {
    // Boxes are in bake pixels (36 to the em), y up from the baseline, and hold a margin of
    // five pixels of field around the glyph's ink.
    const FontAtlas& font = shippedFont();
    const auto& o = font.glyph(U'o');
    const auto& g = font.glyph(U'g');
    const auto& l = font.glyph(U'l');
    const auto& dot = font.glyph(U'.');
    const auto& m = font.glyph(U'm');
    const auto& i = font.glyph(U'i');
    // The ink ends about at the baseline, so with five pixels of margin the box ends near -5; the
    // tolerance leaves room for a round letter dipping slightly below.
    EXPECT_NEAR(o.bottom, -5.0f, 1.5f) << "an o sits on the baseline";
    EXPECT_LT(g.bottom, o.bottom - 5.0f) << "a g hangs below it";
    EXPECT_GT(l.top, o.top + 5.0f) << "an l rises above an o";
    EXPECT_LT(dot.top, o.top - 10.0f);
    EXPECT_GT(m.right - m.left, i.right - i.left);
    EXPECT_GT(m.advance, i.advance);
    // The descent is counted upwards like the boxes and lies below the baseline, so subtracting it
    // adds its depth: about 41.8 pixels in all.
    EXPECT_NEAR(font.ascent() - font.descent(), 36.0f * 1.16f, 3.0f) << "the font's line height";
    // The box's share of the atlas is as large as the box.
    EXPECT_NEAR((o.u1 - o.u0) * static_cast<float>(font.width()), o.right - o.left, 1e-3f);
    EXPECT_NEAR((o.v1 - o.v0) * static_cast<float>(font.height()), o.top - o.bottom, 1e-3f);
    // There is nothing to draw for a space, but its advance still has to move the pen.
    EXPECT_EQ(font.glyph(U' ').right, font.glyph(U' ').left) << "a space has no box";
    EXPECT_GT(font.glyph(U' ').advance, 0.0f);
}

TEST(FontAtlas, AnOpenedAtlasBakesATextsGlyphsWhenAskedAsTheFullBakeHasThem) {
    const FontAtlas& whole = shippedFont();
    // A separate, changeable atlas, since baking on demand writes to its pixels.
    FontAtlas font = FontAtlas::openFile(render::SceneRenderer::fontPath(SKYSTACK_CONTENT_DIR));
    // Opening already lays out the whole atlas, so texture coordinates stay valid as glyphs are
    // baked later.
    ASSERT_EQ(font.width(), whole.width());
    ASSERT_EQ(font.height(), whole.height());
    EXPECT_FALSE(font.baked(U'A'));
    EXPECT_EQ(font.takeChangedRows().first, font.takeChangedRows().second) << "nothing baked";

    // "A", "\u00E9" and, for the Chinese character the atlas lacks, "?".
    EXPECT_TRUE(font.bakeGlyphsOf("A\xC3\xA9\xE4\xB8\xAD"));
    // The question mark was baked by the call above in place of the character the font lacks, so
    // nothing is new here.
    EXPECT_FALSE(font.bakeGlyphsOf("A?")) << "all baked already";
    EXPECT_FALSE(font.baked(U'B'));
    // Taking the rows also resets them, so they are kept here for the checks below; the next call
    // must find an empty range, whose two ends are equal.
    const auto [first, end] = font.takeChangedRows();
    EXPECT_EQ(font.takeChangedRows().first, font.takeChangedRows().second) << "taken";

    const auto rowsOf = [&](const render::Glyph& g) {
        // Adding a half rounds to the nearest row: a share that comes back as 99.9999 would
        // otherwise be cut to 99.
        return std::pair{static_cast<int>(g.v0 * static_cast<float>(font.height()) + 0.5f),
                         static_cast<int>(g.v1 * static_cast<float>(font.height()) + 0.5f)};
    };
    // B was not baked, yet its box and place must match too; only its pixels are still blank.
    for (const char32_t c : {U'A', U'\u00E9', U'?', U'B'}) {
        SCOPED_TRACE(static_cast<int>(c));
        const render::Glyph& g = font.glyph(c);
        const render::Glyph& w = whole.glyph(c);
        EXPECT_EQ(std::tie(g.left, g.right, g.top, g.bottom, g.u0, g.v0, g.u1, g.v1, g.advance),
                  std::tie(w.left, w.right, w.top, w.bottom, w.u0, w.v0, w.u1, w.v1, w.advance))
            << "the same box and place";
        const auto [top, bottom] = rowsOf(g);
        const int left = static_cast<int>(g.u0 * static_cast<float>(font.width()) + 0.5f);
        const int right = static_cast<int>(g.u1 * static_cast<float>(font.width()) + 0.5f);
        bool same = true, blank = true;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const auto i = static_cast<std::size_t>(y * font.width() + x);
                same = same && font.pixels()[i] == whole.pixels()[i];
                blank = blank && font.pixels()[i] == 0;
            }
        }
        if (c == U'B') {
            EXPECT_TRUE(blank) << "not baked";
        } else {
            EXPECT_TRUE(same) << "the same field";
            // One range covers all glyphs baked since the last take, so it may hold more rows than
            // this one's, but never fewer. Its end, like bottom, is one past the last row.
            EXPECT_LE(first, top) << "its rows are among the changed";
            EXPECT_GE(end, bottom);
        }
    }
}

TEST(FontAtlas, RefusesAFileThatIsNotAFont) {
    const testing_support::TempFolder folder;
    const auto file = folder.write("not-a-font.ttf", "hello, I am text");
    // Caught by hand rather than with EXPECT_THROW because the message is checked as well: it has
    // to name the file.
    try {
        FontAtlas::bakeFile(file);
        FAIL() << "no error";
    } catch (const render::FontError& e) {
        EXPECT_NE(std::string(e.what()).find("not-a-font.ttf"), std::string::npos) << e.what();
    }
    EXPECT_THROW(FontAtlas::bakeFile(folder / "missing.ttf"), render::FontError);
}

}  // namespace
