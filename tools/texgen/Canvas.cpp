/*
 * Keeps an image as one row-major vector of pixels, saves it as a PNG and supplies the noise for
 * its grain. Writes outside the image are dropped and reads outside it return the nearest edge
 * pixel, so shapes may overhang the border. The noise keeps no state and depends only on position
 * and seed.
 */
#include "Canvas.h"

#include <algorithm>
#include <cstdio>

#include <stb_image_write.h>

Canvas::Canvas(int width, int height, Rgba fill)
    : w(width), h(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

void Canvas::set(int x, int y, Rgba c) {
    if (x >= 0 && x < w && y >= 0 && y < h) {
        pixels[static_cast<std::size_t>(y) * w + x] = c;
    }
}

Rgba Canvas::get(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return pixels[static_cast<std::size_t>(y) * w + x];
}

void Canvas::fillRect(int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            set(x, y, c);
        }
    }
}

bool Canvas::writePng(const std::filesystem::path& path, int channels) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels.size() * channels);
    for (const Rgba& p : pixels) {
        bytes.insert(bytes.end(), {p.r, p.g, p.b});
        if (channels == 4) {
            bytes.push_back(p.a);
        }
    }
    // The last argument is the row stride in bytes; the rows are packed without padding.
    if (stbi_write_png(path.c_str(), w, h, channels, bytes.data(), w * channels) == 0) {
        std::fprintf(stderr, "Could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = seed ^ (x * 0x8da6b343u) ^ (y * 0xd8163841u);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// 24 bits fit a float exactly, so the result runs from 0 to 1, both included.
float noise01(int x, int y, std::uint32_t seed) {
    return static_cast<float>(
               hash3(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) &
               0xFFFFFFu) /
           16777215.0f;
}
