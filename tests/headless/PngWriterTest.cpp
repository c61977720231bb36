// PNG files as the pictures are written: read back pixel for pixel, with every row filter in
// use (a gradient, noise, flat runs), opaque pictures without an alpha channel, and clear
// errors for a picture without pixels and a file that cannot be made.

#include <gtest/gtest.h>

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
