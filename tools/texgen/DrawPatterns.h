#pragma once

#include <cmath>
#include <cstdint>

#include "DrawTile.h"

// Repeating patterns and small shapes shared by the atlas painters. Single-threaded tool.

// Calls draw(dx, dy) for the nine copies of a shape that touch the tile, so a shape crossing one
// edge reappears at the opposite edge and the texture repeats without seams.
template <typename Draw> void wrapped(Draw draw) {
    for (int dy = -Tile::SIZE; dy <= Tile::SIZE; dy += Tile::SIZE) {
        for (int dx = -Tile::SIZE; dx <= Tile::SIZE; dx += Tile::SIZE) {
            draw(static_cast<float>(dx), static_cast<float>(dy));
        }
    }
}

struct BrickStyle {
    int rows = 4;    // brick courses per tile
    int columns = 2; // bricks per course
    Rgba brick;
    Rgba mortar;
    int mortarWidth = 1;
    float variation = 0.12f; // brightness spread between bricks
    float grain = 0.15f;     // brightness spread between pixels
    float stagger = 0.5f;    // shift of every other course, in bricks
};

// Courses of bricks with a highlight on each brick's top edge and a shadow on its bottom edge.
inline void drawBricks(Tile& t, const BrickStyle& s) {
    const int h = Tile::SIZE / s.rows;
    const int w = Tile::SIZE / s.columns;
    for (int y = 0; y < Tile::SIZE; ++y) {
        const int course = y / h;
        const int ly = y % h;
        const int shift = (course % 2) * static_cast<int>(w * s.stagger);
        for (int x = 0; x < Tile::SIZE; ++x) {
            const int sx = (x + shift) % Tile::SIZE;
            const int brick = sx / w;
            const int lx = sx % w;
            const float n = noise01(x, y, t.seed + 3) - 0.5f;
            if (ly >= h - s.mortarWidth || lx >= w - s.mortarWidth) {
                t.put(x, y, scale(s.mortar, 1.0f + n * 0.2f));
                continue;
            }
            const float v = (noise01(brick, course, t.seed + 11) - 0.5f) * 2.0f * s.variation;
            float f = 1.0f + v + n * s.grain;
            if (ly == 0) {
                f += 0.15f;
            } else if (ly == h - s.mortarWidth - 1) {
                f -= 0.15f;
            }
            if (lx == 0) {
                f += 0.07f;
            }
            t.put(x, y, scale(s.brick, f));
        }
    }
}

// A bitmap glyph: rows of '#' (ink) and anything else (none), each cell drawn size x size.
inline void drawGlyph(Tile& t, std::initializer_list<const char*> rows, int x, int y, int size,
                      Rgba ink) {
    int row = 0;
    for (const char* line : rows) {
        for (int col = 0; line[col] != '\0'; ++col) {
            if (line[col] == '#') {
                t.rect(x + col * size, y + row * size, x + (col + 1) * size, y + (row + 1) * size,
                       ink);
            }
        }
        ++row;
    }
}

// A leaf or petal: an ellipse of the given length and width, rotated by angle (radians, 0 = +x)
// about its base at (x, y).
inline void drawLeaf(Tile& t, float x, float y, float angle, float length, float width, Rgba c) {
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    const float cx = x + ca * length / 2;
    const float cy = y + sa * length / 2;
    t.paint(
        [=](float px, float py) {
            const float u = (px - cx) * ca + (py - cy) * sa;
            const float v = -(px - cx) * sa + (py - cy) * ca;
            return Tile::sq(u / (length / 2)) + Tile::sq(v / (width / 2)) <= 1.0f;
        },
        c);
}

// A ring of count petals around (x, y), then the flower's heart.
inline void drawBlossom(Tile& t, float x, float y, int count, float length, float width, Rgba petal,
                        Rgba heart, float heartRadius, float turn = 0.0f) {
    for (int i = 0; i < count; ++i) {
        const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        drawLeaf(t, x, y, a, length, width, petal);
    }
    t.disc(x, y, heartRadius, heart);
    t.disc(x - heartRadius * 0.3f, y - heartRadius * 0.3f, heartRadius * 0.35f, scale(heart, 1.3f));
}

// Light top and left border, dark bottom and right, over a whole tile: a raised block edge.
inline void raisedEdges(Tile& t, float strength = 0.25f) {
    for (int i = 0; i < Tile::SIZE; ++i) {
        t.put(i, 0, scale(t.at(i, 0), 1.0f + strength));
        t.put(0, i, scale(t.at(0, i), 1.0f + strength));
        t.put(i, Tile::SIZE - 1, scale(t.at(i, Tile::SIZE - 1), 1.0f - strength));
        t.put(Tile::SIZE - 1, i, scale(t.at(Tile::SIZE - 1, i), 1.0f - strength));
    }
}
