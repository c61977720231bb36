// PNG files as the pictures are written: read back pixel for pixel, with every row filter in
// use (a gradient, noise, flat runs), opaque pictures without an alpha channel, and clear
// errors for a picture without pixels and a file that cannot be made.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>

#include "headless/PngWriter.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

namespace {

// Rows that suit each filter: flat, a ramp across, a ramp down, and noise; alpha `alpha`
// everywhere, or varying when it is negative.
headless::Image sample(int width, int height, int alpha) {
    headless::Image image{width, height, {}};
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245U + 12345U;
            const int kind = y % 4;
            const auto r = static_cast<std::uint8_t>(kind == 1   ? x * 7
                                                     : kind == 3 ? noise >> 24
                                                                 : 40);
            const auto g = static_cast<std::uint8_t>(kind == 2 ? y * 5 : 200);
            const auto b = static_cast<std::uint8_t>((x + y) * 3);
            const auto a = static_cast<std::uint8_t>(alpha >= 0 ? alpha : (x * 11 + y) & 0xFF);
            image.rgba.insert(image.rgba.end(), {r, g, b, a});
        }
    }
    return image;
}

std::uint8_t colourType(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char bytes[26] = {};
    in.read(bytes, sizeof bytes);
    return static_cast<std::uint8_t>(bytes[25]);  // IHDR's colour type
}

TEST(PngWriter, PicturesReadBackPixelForPixelAndOpaqueOnesCarryNoAlpha) {
    const testing_support::TempFolder folder;
    struct Case {
        const char* name;
        int width, height, alpha;
        std::uint8_t colourType;  // 2: RGB, 6: RGBA
    };
    for (const Case c : {Case{"opaque", 37, 29, 255, 2}, Case{"translucent", 37, 29, -1, 6},
                         Case{"one pixel", 1, 1, 255, 2}, Case{"one column", 1, 40, 128, 6}}) {
        SCOPED_TRACE(c.name);
        const headless::Image image = sample(c.width, c.height, c.alpha);
        const auto file = folder / (std::string(c.name) + ".png");
        headless::writePng(file, image);
        const testing_support::Picture read = testing_support::readPng(file);
        EXPECT_EQ(read.width, c.width);
        EXPECT_EQ(read.height, c.height);
        EXPECT_EQ(read.rgba, image.rgba);
        EXPECT_EQ(colourType(file), c.colourType);
    }
}

// The IDAT chunks' bytes of a PNG file, joined.
std::vector<std::uint8_t> imageData(const std::vector<std::uint8_t>& png) {
    std::vector<std::uint8_t> data;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                                   (std::size_t{png[at + 2]} << 8) | png[at + 3];
        if (std::equal(png.begin() + at + 4, png.begin() + at + 8, "IDAT"))
            data.insert(data.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    return data;
}

// Pictures tall enough to be compressed in several stripes at once: the stripes join into one
// zlib stream whose checksum holds (zlib's own reader checks it), and the pixels read back.
TEST(PngWriter, StripesCompressedSideBySideJoinIntoOneStream) {
    const testing_support::TempFolder folder;
    for (const int alpha : {255, -1}) {
        SCOPED_TRACE(alpha);
        const headless::Image image = sample(600, 1000, alpha);
        const std::vector<std::uint8_t> png = headless::encodePng(image);
        const std::vector<std::uint8_t> stream = imageData(png);
        const uLong channels = alpha == 255 ? 3 : 4;
        std::vector<std::uint8_t> rows((600 * channels + 1) * 1000 + 1);
        uLongf size = rows.size();
        ASSERT_EQ(uncompress(rows.data(), &size, stream.data(), static_cast<uLong>(stream.size())),
                  Z_OK);
        EXPECT_EQ(size, rows.size() - 1);

        const auto file = folder / "tall.png";
        headless::writePng(file, image);
        EXPECT_EQ(testing_support::readPng(file).rgba, image.rgba);
    }
}

TEST(PngWriter, NamesTheFileWhenThereIsNoPictureOrNoPlaceForIt) {
    const testing_support::TempFolder folder;
    const auto empty = folder / "empty.png";
    try {
        headless::writePng(empty, headless::Image{});
        FAIL() << "an empty picture was written";
    } catch (const headless::PngError& e) {
        EXPECT_NE(std::string(e.what()).find(empty.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(empty));

    const auto nowhere = folder / "no-such-folder" / "picture.png";
    try {
        headless::writePng(nowhere, sample(4, 4, 255));
        FAIL() << "a picture was written into a missing folder";
    } catch (const headless::PngError& e) {
        EXPECT_NE(std::string(e.what()).find(nowhere.string()), std::string::npos) << e.what();
    }
}

}  // namespace
