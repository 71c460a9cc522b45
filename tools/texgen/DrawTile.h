#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Canvas.h"
#include "DrawColor.h"
#include "DrawNoise.h"

// One 32 x 32 cell of the atlas, drawn in its own pixel coordinates (y down, as in the image).
// Everything is clipped to the cell and composited over what is already there, so shapes drawn on
// a transparent cell keep alpha 0 around them. Single-threaded tool.
class Tile {
  public:
    static constexpr int SIZE = 32;

    Tile(Canvas& canvas, int column, int row, std::uint32_t seed)
        : seed(seed), canvas(canvas), ox(column * SIZE), oy(row * SIZE) {}

    // Per-cell seed for the repeatable noise.
    std::uint32_t seed;

    bool inside(int x, int y) const { return x >= 0 && x < SIZE && y >= 0 && y < SIZE; }
    Rgba at(int x, int y) const { return canvas.get(ox + wrap(x), oy + wrap(y)); }
    // Overwrites, alpha included.
    void put(int x, int y, Rgba c) {
        if (inside(x, y)) {
            canvas.set(ox + x, oy + y, c);
        }
    }
    // Source-over compositing of c, weighted by coverage in 0 ... 1.
    void blend(int x, int y, Rgba c, float coverage = 1.0f) {
        if (!inside(x, y) || coverage <= 0.0f) {
            return;
        }
        const Rgba d = at(x, y);
        const float sa = c.a / 255.0f * std::min(coverage, 1.0f);
        const float da = d.a / 255.0f;
        const float oa = sa + da * (1.0f - sa);
        if (oa <= 0.0f) {
            return;
        }
        auto channel = [&](std::uint8_t s, std::uint8_t dc) {
            return clampByte((s * sa + dc * da * (1.0f - sa)) / oa);
        };
        canvas.set(ox + x, oy + y,
                   {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), clampByte(oa * 255)});
    }

    void fill(Rgba c) { rect(0, 0, SIZE, SIZE, c); }
    // [x0, x1) x [y0, y1)
    void rect(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                blend(x, y, c);
            }
        }
    }
    // An outline of the given width inside [x0, x1) x [y0, y1).
    void frame(int x0, int y0, int x1, int y1, int width, Rgba c) {
        rect(x0, y0, x1, y0 + width, c);
        rect(x0, y1 - width, x1, y1, c);
        rect(x0, y0 + width, x0 + width, y1 - width, c);
        rect(x1 - width, y0 + width, x1, y1 - width, c);
    }
    // Raised edges: light along the top and left, dark along the bottom and right.
    void bevel(int x0, int y0, int x1, int y1, Rgba light, Rgba dark) {
        rect(x0, y0, x1 - 1, y0 + 1, light);
        rect(x0, y0 + 1, x0 + 1, y1 - 1, light);
        rect(x0 + 1, y1 - 1, x1, y1, dark);
        rect(x1 - 1, y0, x1, y1 - 1, dark);
    }

    // Anti-aliased shape: inside(fx, fy) is sampled 4 x 4 times per pixel.
    template <typename Inside> void paint(Inside insideShape, Rgba c) {
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                int hits = 0;
                for (int j = 0; j < 4; ++j) {
                    for (int i = 0; i < 4; ++i) {
                        hits += insideShape(x + (i + 0.5f) / 4.0f, y + (j + 0.5f) / 4.0f) ? 1 : 0;
                    }
                }
                blend(x, y, c, hits / 16.0f);
            }
        }
    }
    void disc(float cx, float cy, float r, Rgba c) {
        paint([=](float x, float y) { return sq(x - cx) + sq(y - cy) <= r * r; }, c);
    }
    void ellipse(float cx, float cy, float rx, float ry, Rgba c) {
        paint([=](float x, float y) { return sq((x - cx) / rx) + sq((y - cy) / ry) <= 1.0f; }, c);
    }
    void ring(float cx, float cy, float inner, float outer, Rgba c) {
        paint(
            [=](float x, float y) {
                const float d = sq(x - cx) + sq(y - cy);
                return d <= outer * outer && d >= inner * inner;
            },
            c);
    }
    // A stroke with round caps.
    void line(float x0, float y0, float x1, float y1, float width, Rgba c) {
        paint([=](float x, float y) { return segmentDistance(x, y, x0, y0, x1, y1) <= width / 2; },
              c);
    }
    void polygon(std::initializer_list<std::pair<float, float>> points, Rgba c) {
        polygon(std::vector<std::pair<float, float>>(points), c);
    }
    void polygon(const std::vector<std::pair<float, float>>& pts, Rgba c) {
        paint(
            [&pts](float x, float y) {
                bool in = false;
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const auto [xi, yi] = pts[i];
                    const auto [xj, yj] = pts[j];
                    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                        in = !in;
                    }
                }
                return in;
            },
            c);
    }

    // Fills the cell with base, varied in brightness by amount through smooth noise.
    void mottle(Rgba base, float amount, int period) {
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                const float n = tileFbm(x, y, period, seed) - 0.5f;
                const float grain = noise01(x, y, seed + 99) - 0.5f;
                put(x, y, scale(base, 1.0f + amount * (n * 1.6f + grain * 0.5f)));
            }
        }
    }
    // Varies the brightness of what is drawn, pixel by pixel, inside [x0, x1) x [y0, y1).
    void grain(int x0, int y0, int x1, int y1, float amount) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (inside(x, y)) {
                    const float n = noise01(x, y, seed + 7) - 0.5f;
                    put(x, y, scale(at(x, y), 1.0f + amount * n));
                }
            }
        }
    }
    // Scattered single pixels of c, each present with the given probability.
    void speckle(Rgba c, float density, std::uint32_t salt) {
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                if (noise01(x, y, seed + salt) < density) {
                    blend(x, y, c);
                }
            }
        }
    }
    float random(int i, std::uint32_t salt = 0) const { return noise01(i, 0, seed + salt); }

    static float sq(float v) { return v * v; }
    static float segmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0;
        const float dy = y1 - y0;
        const float len = dx * dx + dy * dy;
        float t = len > 0 ? ((px - x0) * dx + (py - y0) * dy) / len : 0.0f;
        t = std::fmax(0.0f, std::fmin(1.0f, t));
        return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
    }

  private:
    static int wrap(int v) { return ((v % SIZE) + SIZE) % SIZE; }

    Canvas& canvas;
    int ox;
    int oy;
};
