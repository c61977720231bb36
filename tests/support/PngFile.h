#pragma once

// Reads a PNG file back for tests of the pictures the tools write.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // row-major, top row first; empty when unreadable

    struct Rgb {
        int r, g, b;
    };
    Rgb at(int x, int y) const {
        const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Picture readPng(const std::filesystem::path& file);

}  // namespace testing_support
