#pragma once

#include <cstdint>
#include <vector>

#include "app/HudCanvas.h"

// A 16 x 10 cell atlas of 2 x 2 texel cells as GL holds it (the image's top row last). Every
// cell is opaque (column * 16, row * 16, 200) but the last: see-through on its left column,
// half covered on its right.
inline HudAtlas smallAtlas() {
    HudAtlas atlas{32, 20, std::vector<std::uint8_t>(32 * 20 * 4)};
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int row = 9 - y / 2;
            const int column = x / 2;
            const bool last = column == 15 && row == 9;
            std::uint8_t* t = &atlas.rgba[(y * 32 + x) * 4];
            t[0] = static_cast<std::uint8_t>(last ? 255 : column * 16);
            t[1] = static_cast<std::uint8_t>(last ? 255 : row * 16);
            t[2] = 200;
            t[3] = static_cast<std::uint8_t>(!last ? 255 : x % 2 == 0 ? 0 : 128);
        }
    }
    return atlas;
}
