#pragma once

// Writes pictures as PNG files: each row filtered the way that suits it (the usual
// least-sum-of-differences choice), deflated by zlib at a fast level in stripes of rows that
// are compressed side by side on the machine's cores and joined into one stream, and written
// without an alpha channel when every pixel is opaque, as rendered frames are.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "headless/OffscreenTarget.h"

namespace headless {

class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a PNG file of `image`. Throws PngError for an image without pixels.
std::vector<std::uint8_t> encodePng(const Image& image);

// Throws PngError naming the file when it cannot be written.
void writePng(const std::filesystem::path& file, const Image& image);

}  // namespace headless
