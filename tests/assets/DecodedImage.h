#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// A PNG decoded with its own channel count, rows from the top of the image.
struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;

    bool loaded() const { return !pixels.empty(); }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
    }
};

DecodedImage decodePng(const std::filesystem::path& path);
