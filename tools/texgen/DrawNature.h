/*
 * Paints natural block faces and plants into a Tile supplied by the caller, layering from back to
 * front so that later shapes cover earlier ones. Ground and wood painters lay a base over the
 * whole tile, while the plants draw straight onto the cell as it came. Painters build on each
 * other: the grass side starts from dirt, the plain, cracked, cut and chiselled sands from
 * paintSand, and several flowers from drawStem. Where raisedEdges is used it comes last, because
 * it rescales border colours already in the tile.
 */
#pragma once

#include <cmath>

#include "DrawPatterns.h"

// Soil, sand, wood, leaves, water and plants of the atlas. Single-threaded tool.

inline void paintDirt(Tile& t) {
    t.mottle(rgb(0x7b5434), 0.32f, 4);
    t.speckle(rgb(0x553520), 0.07f, 1);
    t.speckle(rgb(0xa07852), 0.04f, 2);
    // For random values from 0 to 1 the pebble centres lie between 3 and 29, which keeps these
    // small ellipses from being cut at a tile edge.
    for (int i = 0; i < 6; ++i) {
        const float x = 3 + t.random(i, 3) * 26;
        const float y = 3 + t.random(i, 4) * 26;
        t.ellipse(x, y, 1.7f, 1.2f, rgb(0x8e8273));
        t.put(static_cast<int>(x) - 1, static_cast<int>(y) - 1, rgb(0xb5ab9c));
    }
}

inline void paintGrassBlades(Tile& t) {
    for (int i = 0; i < 70; ++i) {
        const int x = static_cast<int>(t.random(i, 5) * 32);
        const int y = static_cast<int>(t.random(i, 6) * 32);
        const Rgba c = t.random(i, 7) < 0.5f ? rgb(0x79c04f) : rgb(0x3e7c28);
        for (int k = 0; k < 3; ++k) {
            // The modulo carries a blade over the bottom edge: one that starts at row 31 continues
            // in rows 0 and 1, so stacked tiles show no seam.
            t.put(x, (y + k) % Tile::SIZE, c);
        }
    }
}

inline void paintGrassTop(Tile& t) {
    t.mottle(rgb(0x5b9f3b), 0.28f, 4);
    paintGrassBlades(t);
}

inline void paintGrassSide(Tile& t) {
    paintDirt(t);
    for (int x = 0; x < Tile::SIZE; ++x) {
        // The eight noise cells wrap across the width, so the fringe at column 31 flows on into
        // column 0. A noise of 0.5 gives 5 + 2 = 7: rows 0 to 6 turn green and row 7 takes the
        // dark rim. A longer drip makes that 10.
        int depth = 5 + static_cast<int>(tileNoise(x, 0, 8, 1, t.seed) * 5);
        if (t.random(x, 8) < 0.15f) {
            depth += 3;
        }
        for (int y = 0; y < depth; ++y) {
            const float n = noise01(x, y, t.seed + 9) - 0.5f;
            t.put(x, y, scale(rgb(0x5b9f3b), 1.0f + n * 0.35f + (y == 0 ? 0.12f : 0.0f)));
        }
        t.put(x, depth, rgb(0x3b6a26));
    }
}

inline void paintLeaves(Tile& t) {
    t.mottle(rgb(0x245a1e), 0.3f, 4);
    const Rgba greens[] = {rgb(0x3f8a2e), rgb(0x4f9c36), rgb(0x2f7426), rgb(0x5fae42)};
    for (int i = 0; i < 34; ++i) {
        const float x = t.random(i, 1) * 32;
        const float y = t.random(i, 2) * 32;
        const float a = t.random(i, 3) * 6.283f;
        const Rgba c = greens[i % 4];
        // A leaf based at x = 30 and pointing right ends at 37; the copy shifted by -32 runs from
        // -2 to 5 and supplies the missing part. Angle and colour are fixed outside the lambda so
        // that all copies match.
        wrapped([&](float dx, float dy) { drawLeaf(t, x + dx, y + dy, a, 7.0f, 3.6f, c); });
    }
    t.speckle(rgb(0x143a12), 0.05f, 4);
}

inline void paintBark(Tile& t) {
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            const float ridge = tileNoise(x, y, 8, 2, t.seed);
            const float fine = tileNoise(x, y, 16, 4, t.seed + 1);
            float f = 0.8f + ridge * 0.35f + (fine - 0.5f) * 0.2f;
            // This cut makes a hard step that reads as a groove: with fine at 0.5, a ridge of 0.3
            // gives 0.905, but one just below it gives about 0.54.
            if (ridge < 0.3f) {
                f *= 0.6f;
            }
            t.put(x, y, scale(rgb(0x6e4b2c), f));
        }
    }
    t.grain(0, 0, 32, 32, 0.12f);
}

// Sand of the given colour: fine grain and a few darker and lighter specks.
inline void paintSand(Tile& t, Rgba base, float roughness) {
    t.mottle(base, roughness, 4);
    t.speckle(scale(base, 0.78f), 0.06f, 1);
    t.speckle(scale(base, 1.12f), 0.05f, 2);
}

inline void paintCrackedSand(Tile& t) {
    paintSand(t, rgb(0xd3b27a), 0.14f);
    const Rgba crack = rgb(0x8a6c42);
    for (int c = 0; c < 4; ++c) {
        float x = t.random(c, 20) * 32;
        float y = t.random(c, 21) * 32;
        float a = t.random(c, 22) * 6.283f;
        for (int s = 0; s < 5; ++s) {
            const float nx = x + std::cos(a) * 4.0f;
            const float ny = y + std::sin(a) * 4.0f;
            // The crack walks on past the tile's edge without wrapping x and y, since the shifted
            // copies bring it back. The lambda reads both by reference, so they may only advance
            // after this call.
            wrapped(
                [&](float dx, float dy) { t.line(x + dx, y + dy, nx + dx, ny + dy, 1.0f, crack); });
            x = nx;
            y = ny;
            // Turns by up to 0.9 radians either way. The factor 8 gives each segment its own
            // random index while a crack has at most 8 segments: crack 0 uses 0 to 4, crack 1 uses
            // 8 to 12.
            a += (t.random(c * 8 + s, 23) - 0.5f) * 1.8f;
        }
    }
}

// Cut stone: a smooth face between two carved bands.
inline void paintCutSandstone(Tile& t) {
    paintSand(t, rgb(0xe3d6b8), 0.07f);
    for (int band : {2, 28}) {
        t.rect(0, band, 32, band + 2, rgb(0xc5b593));
        t.rect(0, band + 2, 32, band + 3, rgb(0xf2e9d4));
    }
    raisedEdges(t, 0.1f);
}

// Layered sandstone with a carved ankh.
inline void paintPharaohSandstone(Tile& t) {
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            // Two cells across and eight down are 16 pixels wide and 4 tall, which stretches the
            // noise into horizontal layers.
            const float layer = tileNoise(x, y, 2, 8, t.seed);
            const float n = noise01(x, y, t.seed + 5) - 0.5f;
            t.put(x, y, scale(rgb(0xd4af72), 0.86f + layer * 0.25f + n * 0.1f));
        }
    }
    const Rgba carve = rgb(0x9c7840);
    t.ring(16, 10, 2.2f, 4.2f, carve);
    t.rect(15, 13, 18, 27, carve);
    t.rect(10, 15, 23, 18, carve);
    // Lightens columns 16 and 17 of the stem and leaves column 15 dark, as a shadow along its left
    // side.
    t.rect(16, 14, 18, 27, scale(carve, 1.25f));
}

// Sandstone kneaded into a chiselled panel.
inline void paintChiseledSand(Tile& t) {
    paintSand(t, rgb(0xd8bd84), 0.1f);
    t.frame(2, 2, 30, 30, 2, rgb(0xb0925c));
    t.frame(4, 4, 28, 28, 1, rgb(0xefd9a6));
    t.polygon({{16, 7}, {25, 16}, {16, 25}, {7, 16}}, rgb(0xb89a64));
    t.polygon({{16, 11}, {21, 16}, {16, 21}, {11, 16}}, rgb(0xe8cf98));
    raisedEdges(t, 0.15f);
}

inline void paintHay(Tile& t) {
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            const float straw = tileNoise(x, y, 2, 16, t.seed);
            const float n = noise01(x, y, t.seed + 4) - 0.5f;
            t.put(x, y, scale(rgb(0xd6b44a), 0.78f + straw * 0.4f + n * 0.15f));
        }
    }
    for (int bandX : {7, 23}) {
        t.rect(bandX, 0, bandX + 2, 32, rgb(0x8d5b2b));
        t.rect(bandX, 0, bandX + 1, 32, rgb(0xa8733c));
    }
}

// Water is drawn as a cross: a translucent body under a wavy surface.
inline void paintWater(Tile& t) {
    for (int x = 0; x < Tile::SIZE; ++x) {
        // The wave must fit the tile a whole number of times to join its neighbour; 16 pixels fit
        // twice. The surface lies between rows 4 and 8.
        const float top = 6.0f + 2.0f * std::sin(x * 6.2831853f / 16.0f);
        for (int y = 0; y < Tile::SIZE; ++y) {
            const float d = y - top;
            if (d < 0) {
                continue;
            }
            // Under a crest at row 4 the bottom row has d = 27, and 27 / 24 exceeds 1, so fmin
            // holds the colour at the deep end.
            Rgba c = mix(rgb(0x4a90e0, 190), rgb(0x1d4f9c, 215), std::fmin(d / 24.0f, 1.0f));
            if (d < 1.5f) {
                c = rgb(0xc2e4ff, 230);
            } else if (tileNoise(x, y, 4, 8, t.seed) > 0.72f) {
                c = mix(c, rgb(0x8cc4ff, 200), 0.5f);
            }
            t.put(x, y, c);
        }
    }
}

// A tuft of grass blades rising from the bottom edge.
inline void paintGrassTuft(Tile& t) {
    for (int i = 0; i < 9; ++i) {
        // For random values up to 1 the last base is at most 3 + 25.6 + 2 = 30.6, so its foot, 1.4
        // to each side, ends exactly at the cell's edge, 32.
        const float base = 3.0f + i * 3.2f + t.random(i, 1) * 2.0f;
        const float tipX = base + (t.random(i, 2) - 0.5f) * 10.0f;
        const float tipY = 5.0f + t.random(i, 3) * 12.0f;
        const Rgba c = scale(rgb(0x5da33c), 0.75f + t.random(i, 4) * 0.5f);
        t.polygon({{base - 1.4f, 32.0f}, {base + 1.4f, 32.0f}, {tipX, tipY}}, c);
    }
}

inline void drawStem(Tile& t, float topY, Rgba c = rgb(0x3f8a2e)) {
    t.line(16, 32, 16, topY, 1.8f, c);
    // Rows count downwards, so a negative angle points up and to the right; 3.6, a little over pi,
    // points up and to the left.
    drawLeaf(t, 16, 26, -0.5f, 7.0f, 3.0f, scale(c, 1.15f));
    drawLeaf(t, 16, 22, 3.6f, 6.5f, 2.8f, c);
}

inline void paintFauna(Tile& t) {
    drawStem(t, 12);
    drawBlossom(t, 16, 10, 6, 7.0f, 4.5f, rgb(0xd93a3a), rgb(0xf6d33f), 2.6f);
}

// "Where is the flower?": a stem that ends in a question-mark curl.
inline void paintMissingFlower(Tile& t) {
    const Rgba green = rgb(0x4a9a34);
    drawStem(t, 16, green);
    t.paint(
        [](float x, float y) {
            const float d = std::hypot(x - 16, y - 10);
            const float a = std::atan2(y - 10, x - 16);
            // Positive angles lie below the centre, so the curl is open at the bottom: (16, 14)
            // has angle 1.57 and is left out, while (20, 10) has angle 0 and is painted.
            return d >= 3.2f && d <= 5.0f && !(a > 0.6f && a < 2.4f);
        },
        green);
    t.rect(15, 14, 17, 17, green);
    t.disc(16, 3, 1.6f, rgb(0xf2e24a));
}

// SCP-067: violet petals around a staring eye.
inline void paintEyeFlower(Tile& t) {
    drawStem(t, 14, rgb(0x3c6e2c));
    drawBlossom(t, 16, 11, 7, 7.5f, 4.0f, rgb(0x7b3cc2), rgb(0xf4f1ea), 3.4f, 0.3f);
    t.disc(16, 11, 1.6f, rgb(0x1a1030));
    t.put(15, 10, rgb(0xffffff));
}

// A flower whose head droops over its bent stem.
inline void paintLimpFlower(Tile& t) {
    const Rgba green = rgb(0x5a8f3a);
    t.line(12, 32, 12, 14, 2.0f, green);
    t.line(12, 14, 17, 7, 2.0f, green);
    t.line(17, 7, 23, 10, 1.8f, green);
    drawLeaf(t, 12, 26, 3.6f, 8.0f, 3.2f, green);
    drawLeaf(t, 12, 22, -0.4f, 8.0f, 3.2f, scale(green, 1.15f));
    // Angles between 0 and pi point downwards, which makes these petals hang from the head.
    for (float a : {1.0f, 1.35f, 1.7f, 2.05f}) {
        drawLeaf(t, 23, 10, a, 10.0f, 4.0f, a < 1.5f ? rgb(0x9fb8e8) : rgb(0x88a4dc));
    }
    t.disc(23, 10, 2.2f, rgb(0xe8e070));
}

// A big pink blossom with a second ring of petals.
inline void paintThrobbingFlower(Tile& t) {
    drawStem(t, 14);
    drawBlossom(t, 16, 11, 8, 9.5f, 4.5f, rgb(0xff4fa3), rgb(0xffe35c), 2.0f, 0.2f);
    // Eight petals stand 0.785 apart, so turning this ring by half of that, 0.2 + 0.39 = 0.59,
    // puts its petals in the gaps of the outer ring.
    drawBlossom(t, 16, 11, 8, 5.5f, 3.0f, rgb(0xff9fd0), rgb(0xffd23c), 2.4f, 0.59f);
}

inline void paintCabbage(Tile& t) {
    t.ellipse(16, 23, 12, 8.5f, rgb(0x4f8f34));
    t.disc(16, 21, 8.0f, rgb(0x9fd46e));
    drawLeaf(t, 16, 29, 3.5f, 11, 7, rgb(0x6fae4a));
    drawLeaf(t, 16, 29, -0.35f, 11, 7, rgb(0x6fae4a));
    for (float a : {-2.2f, -1.6f, -1.0f}) {
        t.line(16, 28, 16 + std::cos(a) * 8, 28 + std::sin(a) * 8, 0.8f, rgb(0xd4f0b0));
    }
}

// Quistel: an alien plant with glowing seed pods.
inline void paintQuistel(Tile& t) {
    const Rgba stalk = rgb(0x2e8c86);
    const float tips[][2] = {{9, 9}, {16, 5}, {24, 10}};
    for (const auto& tip : tips) {
        // Each stalk bends at row 20, halfway across to its tip: for the tip at x = 9 it passes
        // through 12.5.
        t.line(16, 32, (16 + tip[0]) / 2, 20, 1.6f, stalk);
        t.line((16 + tip[0]) / 2, 20, tip[0], tip[1], 1.4f, stalk);
        t.disc(tip[0], tip[1], 3.0f, rgb(0x5af0e6));
        t.disc(tip[0] - 0.7f, tip[1] - 0.7f, 1.2f, rgb(0xffffff));
    }
    drawLeaf(t, 16, 30, 3.4f, 8, 3, rgb(0x3aa89e));
    drawLeaf(t, 16, 30, -0.25f, 8, 3, rgb(0x3aa89e));
}
