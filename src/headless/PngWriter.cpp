#include "headless/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

namespace headless {
namespace {

// zlib's level 2: several times faster than its default on a frame's smooth gradients, and
// the file hardly larger once the rows are filtered.
constexpr int kDeflateLevel = 2;

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

int paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int toLeft = std::abs(p - left);
    const int toUp = std::abs(p - up);
    const int toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Filter `f` of one row into `to`: `row` and `above` are `n` bytes, `bpp` a pixel. The first
// pixel has nothing to its left; the rest runs without a branch, so that it vectorises.
void filterRow(int f, const std::uint8_t* __restrict row, const std::uint8_t* __restrict above,
               std::size_t n, std::size_t bpp, std::uint8_t* __restrict to) {
    const auto at = [&](std::size_t x, int left, int upLeft) {
        const int v = row[x];
        const int up = above[x];
        switch (f) {
            case 1:
                return static_cast<std::uint8_t>(v - left);
            case 2:
                return static_cast<std::uint8_t>(v - up);
            case 3:
                return static_cast<std::uint8_t>(v - ((left + up) >> 1));
            case 4:
                return static_cast<std::uint8_t>(v - paeth(left, up, upLeft));
            default:
                return static_cast<std::uint8_t>(v);
        }
    };
    const std::size_t first = std::min(bpp, n);
    for (std::size_t x = 0; x < first; ++x)
        to[x] = at(x, 0, 0);
    switch (f) {
        case 1:
            for (std::size_t x = first; x < n; ++x)
                to[x] = static_cast<std::uint8_t>(row[x] - row[x - bpp]);
            break;
        case 2:
            for (std::size_t x = first; x < n; ++x)
                to[x] = static_cast<std::uint8_t>(row[x] - above[x]);
            break;
        case 3:
            for (std::size_t x = first; x < n; ++x)
                to[x] = static_cast<std::uint8_t>(row[x] - ((row[x - bpp] + above[x]) >> 1));
            break;
        case 4:
            for (std::size_t x = first; x < n; ++x)
                to[x] = static_cast<std::uint8_t>(row[x] -
                                                  paeth(row[x - bpp], above[x], above[x - bpp]));
            break;
        default:
            std::copy(row + first, row + n, to + first);
    }
}

long weight(const std::uint8_t* bytes, std::size_t n) {
    long sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += std::abs(static_cast<int>(static_cast<std::int8_t>(bytes[i])));
    return sum;
}

// The image's rows, `channels` bytes a pixel, each behind the filter byte that makes it
// smallest by the sum of its bytes taken as signed differences.
std::vector<std::uint8_t> filteredRows(const Image& image, int channels) {
    const auto width = static_cast<std::size_t>(image.width);
    const auto bpp = static_cast<std::size_t>(channels);
    const std::size_t rowBytes = width * bpp;
    std::vector<std::uint8_t> packed(rowBytes * static_cast<std::size_t>(image.height));
    for (std::size_t i = 0, o = 0; i < image.rgba.size(); i += 4, o += bpp)
        std::copy_n(&image.rgba[i], bpp, &packed[o]);

    std::vector<std::uint8_t> out((rowBytes + 1) * static_cast<std::size_t>(image.height));
    const std::vector<std::uint8_t> none(rowBytes, 0);
    std::vector<std::uint8_t> trial(rowBytes);
    std::uint8_t* to = out.data();
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = &packed[static_cast<std::size_t>(y) * rowBytes];
        const std::uint8_t* above = y > 0 ? row - rowBytes : none.data();
        int best = 0;
        long bestWeight = -1;
        for (int f = 0; f < 5; ++f) {
            filterRow(f, row, above, rowBytes, bpp, trial.data());
            const long w = weight(trial.data(), rowBytes);
            if (bestWeight < 0 || w < bestWeight) {
                bestWeight = w;
                best = f;
            }
        }
        *to++ = static_cast<std::uint8_t>(best);
        filterRow(best, row, above, rowBytes, bpp, to);
        to += rowBytes;
    }
    return out;
}

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), kDeflateLevel) !=
        Z_OK)
        throw PngError("zlib could not compress the picture");
    out.resize(size);
    return out;
}

bool opaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        throw PngError("no picture to write");
    const int channels = opaque(image) ? 3 : 4;

    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, static_cast<std::uint8_t>(channels == 3 ? 2 : 6), 0, 0, 0});

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", deflated(filteredRows(image, channels)));
    putChunk(png, "IEND", {});
    return png;
}

void writePng(const std::filesystem::path& file, const Image& image) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = encodePng(image);
    } catch (const PngError& e) {
        throw PngError(file.string() + ": " + e.what());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw PngError(file.string() + ": cannot write the PNG file");
}

}  // namespace headless
