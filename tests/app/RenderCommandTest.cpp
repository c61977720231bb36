/*
 * Runs `skystack render` on small levels written to a temporary folder and checks the picture
 * files it leaves behind. Sizes are read straight from the PNG header, while the lose view is
 * recognised by decoding the picture and counting pixels of one colour. The report is compared as
 * text. Where a picture is read, the exit status is asserted first, so a failed run stops the test
 * with the program's own message. Bad input must end with status 2, a message naming the problem
 * and no output file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "support/PngFile.h"
#include "support/RunProcess.h"

namespace {

using ::testing::HasSubstr;
using testing_support::runSkystack;
using testing_support::TempFolder;

// One row of four cells: red, empty, red, blue. The empty cell gives a swipe to the right
// something to move.
constexpr const char* kLevel = R"({
  "name": "Two reds",
  "palette": { "r": "#D2402F", "b": "#2A52B0" },
  "grid": [ "r1 . r1 b1" ]
})";

// Width and height from a PNG file's header (its IHDR chunk); zeros when it is no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The 24 bytes are the 8-byte signature, the chunk's length and type at 8 and 12, then width
    // at 16 and height at 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof(header));
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The stream test comes first: it fails when the file is missing or shorter than 24 bytes, and
    // the comparisons then don't run on a partly filled header.
    if (!in || !std::equal(signature, signature + 8, header) ||
        std::string(reinterpret_cast<char*>(header + 12), 4) != "IHDR")
        return {0, 0};
    // PNG stores numbers with the highest byte first. A height of 320 is 00 00 01 40, which gives
    // 1 << 8 | 0x40 = 256 + 64. The casts keep a high byte of 0x80 or more from being shifted into
    // the sign of an int.
    const auto word = [&](int at) {
        return static_cast<std::uint32_t>(header[at]) << 24 |
               static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 | header[at + 3];
    };
    return {word(16), word(20)};
}

TEST(RenderCommand, WritesAPictureOfTheSizeAskedForAtTheMomentAskedFor) {
    const TempFolder folder;
    const auto level = folder.write("two-reds.json", kLevel);
    const auto picture = folder / "board.png";
    const auto result =
        runSkystack("render '" + level.string() + "' --swipes R --at 0.4 --size 180x320 --out '" +
                    picture.string() + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(pngSize(picture), (std::pair<std::uint32_t, std::uint32_t>{180, 320}));
    EXPECT_THAT(result.out, HasSubstr("180x320"));

    // A second file and a second size, so the check can't pass on the picture already written
    // above.
    const auto start = folder / "start.png";
    const auto startView =
        runSkystack("render '" + level.string() + "' --view start --size 90x160 --out '" +
                    start.string() + "'");
    ASSERT_EQ(startView.status, 0) << startView.err;
    EXPECT_EQ(pngSize(start), (std::pair<std::uint32_t, std::uint32_t>{90, 160}));
}

TEST(RenderCommand, TheReportSaysHowMuchOfEachFreeTowerShows) {
    const TempFolder folder;
    const auto level = folder.write("two-reds.json", kLevel);
    const auto picture = folder / "board.png";
    const auto result = runSkystack("render '" + level.string() +
                                    "' --size 180x320 --report --out '" + picture.string() + "'");
    // Columns count from one and include the empty cell, which is why the second red stands in
    // column 3 though it is the second tower listed. The newlines at both ends of the expected
    // text fix the three lines as neighbours in this order.
    ASSERT_EQ(result.status, 0) << result.err;
    // Three towers side by side in one row: nothing stands in front of any.
    EXPECT_THAT(result.out,
                HasSubstr("\n  r1 at row 1, column 1: 100% shows\n  r1 at row 1, "
                          "column 3: 100% shows\n  b1 at row 1, column 4: 100% shows\n"));
}

TEST(RenderCommand, TheLoseViewComesUpOverTheFinishedBoard) {
    const TempFolder folder;
    const auto level = folder.write("two-reds.json", kLevel);
    // Pixels of the lose view's ribbon (#5C6BC0) in the picture's lower half.
    const auto ribbonPixels = [](const testing_support::Picture& p) {
        // A pixel counts when each channel is less than 12 from the ribbon's: red 81 to 103, green
        // 96 to 118, blue 181 to 203. The level's own blue, #2A52B0, has red 42 and stays outside.
        int count = 0;
        for (int y = p.height / 2; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const auto c = p.at(x, y);
                count += std::abs(c.r - 0x5C) < 12 && std::abs(c.g - 0x6B) < 12 &&
                         std::abs(c.b - 0xC0) < 12;
            }
        }
        return count;
    };
    struct Case {
        const char* view;
        bool ribbon;
    };
    // The game view is the counter-check: the same level at the same size must not reach the
    // threshold, so the colour can't come from the board itself.
    for (const Case c : {Case{"lose", true}, Case{"game", false}}) {
        SCOPED_TRACE(c.view);
        const auto picture = folder / (std::string(c.view) + ".png");
        const auto result = runSkystack("render '" + level.string() + "' --view " + c.view +
                                        " --size 180x320 --out '" + picture.string() + "'");
        ASSERT_EQ(result.status, 0) << result.err;
        const testing_support::Picture png = testing_support::readPng(picture);
        ASSERT_EQ(png.width, 180);
        // The lower half of 180x320 is 28800 pixels, so 500 is under two percent of it. The
        // comparison with `ribbon` demands more than that in one view and at most that in the
        // other.
        EXPECT_EQ(ribbonPixels(png) > 500, c.ribbon) << ribbonPixels(png) << " ribbon pixels";
    }
}

TEST(RenderCommand, RefusesBadInputWithAClearMessageAndStatusTwoAndWritesNothing) {
    const TempFolder folder;
    const auto level = folder.write("two-reds.json", kLevel);
    // There is no palette here, so the letter q stands for no colour.
    const auto broken = folder.write("broken.json", R"({"name": "x", "grid": ["q1 ."]})");
    // One path serves the whole table, so a picture written by any case would also fail the cases
    // after it.
    const std::string out = (folder / "out.png").string();
    struct Case {
        const char* name;
        std::string arguments;
        std::string message;
    };
    // Each row breaks one rule and leaves the rest valid. 8192x8192 is refused for its area, not
    // for a side: 8192 * 8192 = 67108864, the 67.1 million in the message.
    const Case cases[] = {
        {"a size without an x", "'" + level.string() + "' --size 100 --out '" + out + "'",
         "--size: \"100\""},
        {"a zero side", "'" + level.string() + "' --size 0x100 --out '" + out + "'",
         "--size: \"0x100\""},
        {"a side too large", "'" + level.string() + "' --size 99999x100 --out '" + out + "'",
         "--size"},
        {"buffers beyond a gigabyte",
         "'" + level.string() + "' --size 8192x8192 --out '" + out + "'",
         "--size 8192x8192: 67.1 million pixels would take 3 GB of buffers; at most 24.4 million"},
        {"no output", "'" + level.string() + "'", "--out"},
        {"a level file that is not there",
         "'" + (folder / "nope.json").string() + "' --out '" + out + "'", "nope.json"},
        {"a level file with an unknown letter", "'" + broken.string() + "' --out '" + out + "'",
         "broken.json"},
        {"a folder that does not exist",
         "'" + level.string() + "' --out '" + (folder / "no/such/board.png").string() + "'",
         "there is no folder"},
        {"a folder as the output",
         "'" + level.string() + "' --out '" + folder.path().string() + "'", "is a folder"},
        {"a moment before the start", "'" + level.string() + "' --at -1 --out '" + out + "'",
         "--at"},
        {"a view there is not", "'" + level.string() + "' --view end --out '" + out + "'",
         "not one of start, game, lose"},
        {"swipes on the start view",
         "'" + level.string() + "' --view start --swipes R --out '" + out + "'", "--view start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = runSkystack("render " + c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_THAT(result.err, HasSubstr(c.message));
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

}  // namespace
