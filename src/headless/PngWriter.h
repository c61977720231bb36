#pragma once

// Writes pictures as PNG files (stb_image_write).

#include <filesystem>
#include <stdexcept>

#include "headless/OffscreenTarget.h"

namespace headless {

class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws PngError naming the file when it cannot be written.
void writePng(const std::filesystem::path& file, const Image& image);

}  // namespace headless
