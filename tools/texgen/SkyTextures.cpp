// The black hole's three images: the nebula behind everything, the star field and the disk.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Canvas.h"
#include "DrawNoise.h"

namespace {

constexpr float TAU = 6.28318530718f;

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float smooth(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Value noise on a lattice that wraps after periodX by periodY cells, so the picture tiles.
float latticeNoise(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    return wrappedLattice(x0, y0, smooth(x - x0), smooth(y - y0), periodX, periodY, seed);
}

// Fractal sum of octaves; u and v in [0, 1) tile with the base period.
float fbm(float u, float v, int periodX, int periodY, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float amplitude = 0.5f;
    float norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Shifting each octave keeps the lattice lines of one from lining up with the next.
        const float shift = 0.37f * o;
        sum += amplitude * latticeNoise(u * periodX + shift, v * periodY + 2.0f * shift, periodX,
                                        periodY, seed + o);
        norm += amplitude;
        amplitude *= 0.5f;
        periodX *= 2;
        periodY *= 2;
    }
    return sum / norm;
}

// Equirectangular: v = 0.5 is the galactic plane, where the dust lane and the glow gather.
void drawNebula(const std::filesystem::path& dir) {
    const int w = 1024;
    const int h = 512;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const float v = (y + 0.5f) / h;
        const float lat = (v - 0.5f) * 3.14159265f;
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w;
            const float warp = fbm(u, v, 4, 2, 4, 71) - 0.5f;
            const float band = std::exp(-std::pow((lat + 0.35f * warp) / 0.28f, 2.0f));
            const float cloud = fbm(u + 0.1f * warp, v, 6, 3, 6, 11);
            const float wisps = std::pow(fbm(u, v + 0.05f * warp, 10, 5, 5, 29), 3.0f);
            const float dust = std::clamp((fbm(u, v, 16, 8, 4, 47) - 0.45f) * 3.0f, 0.0f, 1.0f);
            const float glow = (0.25f + 0.75f * band) * cloud * (1.0f - 0.8f * dust * band);
            const float hue = fbm(u, v, 3, 2, 3, 83);
            const float r = 0.05f + glow * (0.22f + 0.35f * hue) + wisps * 0.35f * band;
            const float g = 0.04f + glow * (0.10f + 0.12f * band) + wisps * 0.15f;
            const float b = 0.09f + glow * (0.42f - 0.22f * hue) + wisps * 0.25f;
            c.set(x, y, {toByte(r * 0.8f), toByte(g * 0.8f), toByte(b * 0.8f)});
        }
    }
    c.writePng(dir / "bg.png", 3);
}

// Sparse stars of a steep brightness law with a few bright ones; tiles in both directions.
void drawStars(const std::filesystem::path& dir) {
    const int size = 512;
    Canvas c(size, size, {0, 0, 0, 255});
    std::vector<float> r(size * size), g(size * size), b(size * size);
    const int count = 3600;
    for (int i = 0; i < count; ++i) {
        const float sx = noise01(i, 1, 5) * size;
        const float sy = noise01(i, 2, 5) * size;
        const float magnitude = std::pow(noise01(i, 3, 5), 9.0f);
        const float brightness = 0.1f + 1.8f * magnitude;
        const float radius = 0.42f + 0.9f * magnitude;
        const float temp = noise01(i, 4, 5);
        const float tr = temp < 0.3f ? 1.0f : 0.75f + 0.25f * (1.0f - temp);
        const float tg = 0.85f + 0.1f * (1.0f - std::abs(temp - 0.5f));
        const float tb = temp > 0.6f ? 1.0f : 0.6f + 0.5f * temp;
        const int reach = static_cast<int>(std::ceil(radius * 3.0f));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = static_cast<int>(std::floor(sx)) + dx;
                const int py = static_cast<int>(std::floor(sy)) + dy;
                const float ddx = px + 0.5f - sx;
                const float ddy = py + 0.5f - sy;
                const float fall =
                    brightness * std::exp(-(ddx * ddx + ddy * ddy) / (2.0f * radius * radius));
                const int idx = ((py + size) % size) * size + (px + size) % size;
                r[idx] += fall * tr;
                g[idx] += fall * tg;
                b[idx] += fall * tb;
            }
        }
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int idx = y * size + x;
            c.set(x, y, {toByte(r[idx]), toByte(g[idx]), toByte(b[idx])});
        }
    }
    c.writePng(dir / "star_noise.png", 3);
}

// x runs outwards across the disk, y once around it; alpha is the gas density.
void drawDisk(const std::filesystem::path& dir) {
    const int w = 256;
    const int h = 512;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        const float v = (y + 0.5f) / h;
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w;
            // Streaks: fine across the radius, long around the orbit.
            const float streak = fbm(u, v, 48, 6, 4, 131);
            const float clumps = fbm(u, v, 12, 10, 4, 137);
            const float rings = 0.5f + 0.5f * std::sin(u * TAU * 7.0f + 3.0f * clumps);
            const float gaps = std::clamp((fbm(u, v, 20, 2, 3, 139) - 0.3f) * 2.5f, 0.0f, 1.0f);
            const float light =
                std::clamp(0.35f + 0.9f * streak * (0.55f + 0.45f * rings) * (0.6f + 0.4f * clumps),
                           0.0f, 1.0f);
            const float density =
                std::clamp(0.35f + 0.75f * gaps * streak + 0.2f * rings * (1.0f - u), 0.0f, 1.0f);
            c.set(x, y,
                  {toByte(light), toByte(light * 0.93f), toByte(light * 0.86f), toByte(density)});
        }
    }
    c.writePng(dir / "accretion_disk.png", 4);
}

} // namespace

void drawSkyTextures(const std::filesystem::path& dir) {
    drawNebula(dir);
    drawStars(dir);
    drawDisk(dir);
}
