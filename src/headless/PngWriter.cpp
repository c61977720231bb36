#include "headless/PngWriter.h"

#include "headless/StbImageWrite.h"

namespace headless {

void writePng(const std::filesystem::path& file, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        throw PngError(file.string() + ": no picture to write");
    const int ok = stbi_write_png(file.string().c_str(), image.width, image.height, 4,
                                  image.rgba.data(), image.width * 4);
    if (!ok) throw PngError(file.string() + ": cannot write the PNG file");
}

}  // namespace headless
