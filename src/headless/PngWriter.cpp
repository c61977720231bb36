#include "headless/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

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

// Rows `first` to `last` of the image, `channels` bytes a pixel, each behind the filter byte
// that makes it smallest by the sum of its bytes taken as signed differences, into `to`.
void filterRows(const Image& image, int channels, int first, int last, std::uint8_t* to) {
    const auto width = static_cast<std::size_t>(image.width);
    const auto bpp = static_cast<std::size_t>(channels);
    const std::size_t rowBytes = width * bpp;
    // The row above the first is packed too: the filters look up at it.
    const int from = std::max(first - 1, 0);
    std::vector<std::uint8_t> packed(rowBytes * static_cast<std::size_t>(last - from));
    const std::size_t pixels = width * static_cast<std::size_t>(last - from);
    const std::uint8_t* rgba = &image.rgba[width * 4 * static_cast<std::size_t>(from)];
    for (std::size_t i = 0; i < pixels; ++i)
        std::copy_n(rgba + i * 4, bpp, &packed[i * bpp]);

    const std::vector<std::uint8_t> none(rowBytes, 0);
    std::vector<std::uint8_t> trial(rowBytes);
    for (int y = first; y < last; ++y) {
        const std::uint8_t* row = &packed[static_cast<std::size_t>(y - from) * rowBytes];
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
}

// One stripe of rows, filtered and deflated on its own.
struct Stripe {
    int first = 0, last = 0;
    std::vector<std::uint8_t> deflated;
    uLong adler = 0;
    uLong length = 0;
    bool failed = false;
};

// A raw deflate stream of `bytes`: the last stripe finishes the stream; the others end on a
// byte boundary with an empty stored block, so that the stripes join into one stream.
bool deflateStripe(const std::vector<std::uint8_t>& bytes, bool last,
                   std::vector<std::uint8_t>& out) {
    z_stream z{};
    if (deflateInit2(&z, kDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(deflateBound(&z, static_cast<uLong>(bytes.size())) + 16);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    const bool done =
        last ? status == Z_STREAM_END : status == Z_OK && z.avail_in == 0 && z.avail_out > 0;
    out.resize(z.total_out);
    deflateEnd(&z);
    return done;
}

// About this many filtered bytes a stripe: large enough that restarting the dictionary costs
// nothing to speak of, small enough that a phone-sized frame makes a stripe for each core. The
// size does not depend on the machine, so neither do the file's bytes.
constexpr std::size_t kStripeBytes = 256 * 1024;

// The zlib stream of the filtered image: its stripes are filtered and deflated side by side,
// then joined behind one header and one checksum.
std::vector<std::uint8_t> compressedRows(const Image& image, int channels) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * channels + 1;
    const int rowsPerStripe = static_cast<int>(std::max<std::size_t>(1, kStripeBytes / rowBytes));
    std::vector<Stripe> stripes;
    for (int y = 0; y < image.height; y += rowsPerStripe) {
        Stripe& stripe = stripes.emplace_back();
        stripe.first = y;
        stripe.last = std::min(y + rowsPerStripe, image.height);
    }

    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        std::vector<std::uint8_t> filtered;
        for (std::size_t i = next++; i < stripes.size(); i = next++) {
            Stripe& stripe = stripes[i];
            filtered.resize(rowBytes * static_cast<std::size_t>(stripe.last - stripe.first));
            filterRows(image, channels, stripe.first, stripe.last, filtered.data());
            stripe.length = static_cast<uLong>(filtered.size());
            stripe.adler = adler32(adler32(0L, nullptr, 0), filtered.data(),
                                   static_cast<uInt>(filtered.size()));
            stripe.failed = !deflateStripe(filtered, i + 1 == stripes.size(), stripe.deflated);
        }
    };
    const std::size_t helpers =
        std::min<std::size_t>(std::max(1U, std::thread::hardware_concurrency()), stripes.size()) -
        1;
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < helpers; ++i)
            threads.emplace_back(work);
        work();
    }

    std::vector<std::uint8_t> out{0x78, 0x5E};  // deflate, 32 KiB window, a fast level
    uLong adler = adler32(0L, nullptr, 0);
    for (const Stripe& stripe : stripes) {
        if (stripe.failed) throw PngError("zlib could not compress the picture");
        out.insert(out.end(), stripe.deflated.begin(), stripe.deflated.end());
        adler = adler32_combine(adler, stripe.adler, static_cast<z_off_t>(stripe.length));
    }
    putBigEndian(out, static_cast<std::uint32_t>(adler));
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
    putChunk(png, "IDAT", compressedRows(image, channels));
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
