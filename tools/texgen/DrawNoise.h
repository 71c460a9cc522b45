#pragma once

#include <cmath>
#include <cstdint>

#include "Canvas.h"

// Smooth value noise over one 32-pixel tile that wraps at the tile's edges, so block faces repeat
// without seams. Built on the repeatable hash noise: the same inputs give the same picture.

// Value noise of a lattice that wraps after periodX by periodY cells, in the cell at (x0, y0) at
// the fractions (fx, fy), already eased by whatever curve the caller smooths with.
inline float wrappedLattice(int x0, int y0, float fx, float fy, int periodX, int periodY,
                            std::uint32_t seed) {
    auto at = [&](int ix, int iy) {
        ix = ((ix % periodX) + periodX) % periodX;
        iy = ((iy % periodY) + periodY) % periodY;
        return noise01(ix, iy, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

// periodX by periodY lattice cells across the tile; (x, y) in tile pixels. Unequal periods
// stretch the noise, as for bark or straw.
inline float tileNoise(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    const float gx = x * static_cast<float>(periodX) / 32.0f;
    const float gy = y * static_cast<float>(periodY) / 32.0f;
    const int x0 = static_cast<int>(std::floor(gx));
    const int y0 = static_cast<int>(std::floor(gy));
    float fx = gx - static_cast<float>(x0);
    float fy = gy - static_cast<float>(y0);
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    return wrappedLattice(x0, y0, fx, fy, periodX, periodY, seed);
}

inline float tileNoise(float x, float y, int period, std::uint32_t seed) {
    return tileNoise(x, y, period, period, seed);
}

// Three octaves of tileNoise, in 0 ... 1.
inline float tileFbm(float x, float y, int period, std::uint32_t seed) {
    return (tileNoise(x, y, period, seed) * 0.57f + tileNoise(x, y, period * 2, seed + 1) * 0.29f +
            tileNoise(x, y, period * 4, seed + 2) * 0.14f);
}
