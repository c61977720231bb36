#include "support/PngFile.h"

// stb_image's implementation, for the tests alone (its warnings are silenced for this file
// in tests/CMakeLists.txt: it is not our code).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace testing_support {

Picture readPng(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data =
        stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) return {};
    picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) *
                                         static_cast<std::size_t>(picture.height) * 4);
    stbi_image_free(data);
    return picture;
}

}  // namespace testing_support
