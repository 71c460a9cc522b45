/*
 * Draws the atlas's curiosities, either by computing a colour for each pixel or by stacking flat
 * shapes over a background, with details last. The globe is one picture cut over four tiles, so
 * its painter works in coordinates of the whole 64 by 64 image and uses fixed noise seeds; the
 * four calls then agree whatever seed each tile has. The wood and space pictures take their noise
 * from the tile's own seed.
 */
#pragma once

#include <cmath>

#include "DrawPatterns.h"

// Pictures and curiosities of the atlas. Single-threaded tool.

// Vovuvidiv: one globe split over four cells. quarterX and quarterY pick the quarter
// (0 = west / north half, 1 = east / south half).
inline void paintGlobeQuarter(Tile& t, int quarterX, int quarterY) {
    for (int py = 0; py < Tile::SIZE; ++py) {
        for (int px = 0; px < Tile::SIZE; ++px) {
            // Adding 0.5 samples pixel centres. The eastern quarter's column 0 becomes 32.5, right
            // after the western quarter's 31.5, and a radius of 29 around 32 leaves a margin of 3
            // pixels.
            const float x = px + quarterX * 32 + 0.5f;
            const float y = py + quarterY * 32 + 0.5f;
            const float dx = (x - 32) / 29.0f;
            const float dy = (y - 32) / 29.0f;
            const float r2 = dx * dx + dy * dy;
            Rgba c = scale(rgb(0x0a0e24), 1.0f);
            if (noise01(static_cast<int>(x), static_cast<int>(y), 77) < 0.02f) {
                c = rgb(0xd8dcff);
            }
            if (r2 <= 1.0f) {
                // Inside the disc r2 is at most 1, which keeps both this root and the asin of dy
                // within their domains.
                const float z = std::sqrt(1.0f - r2);
                const float lon = std::atan2(dx, z);
                const float lat = std::asin(dy);
                // Maps longitude and latitude onto the 32-pixel noise square, the disc's centre
                // landing on (16, 16). Since z is not negative, longitude covers only the front
                // half, 8 to 24.
                const float land = tileFbm((lon + 3.1416f) / 6.2832f * 32.0f,
                                           (lat + 1.5708f) / 3.1416f * 32.0f, 4, 1234);
                c = land > 0.52f ? (land > 0.62f ? rgb(0x8a7a3a) : rgb(0x3f9a3a)) : rgb(0x1f5fc0);
                if (std::fabs(lat) > 1.2f) {
                    c = rgb(0xf0f4f8);
                }
                // 0.5236 is 30 degrees, the spacing of the grid lines. Taking the absolute value
                // first puts a line on both sides of zero, so the equator and the central meridian
                // come out twice as wide.
                const float grid = std::fmod(std::fabs(lon) + 0.001f, 0.5236f);
                if (grid < 0.03f || std::fmod(std::fabs(lat), 0.5236f) < 0.03f) {
                    c = mix(c, rgb(0xffffff), 0.25f);
                }
                // The light comes from the upper left, in front of the globe. The centre gets 0.45
                // + 0.55 * 0.77 = 0.87, and the side turned away keeps 0.45.
                const float light =
                    0.45f + 0.55f * std::fmax(0.0f, -0.45f * dx - 0.45f * dy + 0.77f * z);
                c = scale(c, light);
                if (r2 > 0.93f) {
                    c = mix(c, rgb(0x8fc8ff), 0.5f);
                }
            }
            t.put(px, py, c);
        }
    }
}

// The name is 23 question marks: the classic missing-texture checker, with one more.
inline void paintUnknown(Tile& t) {
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            t.put(x, y, ((x / 8) + (y / 8)) % 2 == 0 ? rgb(0xff00dc) : rgb(0x101010));
        }
    }
    t.rect(8, 6, 24, 26, rgb(0x101010));
    // The white glyph goes first, one pixel right and down, so that the pink one drawn over it
    // leaves a white rim at its lower right.
    drawGlyph(t, {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}, 9, 8, 2,
              rgb(0xffffff));
    drawGlyph(t, {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}, 8, 7, 2,
              rgb(0xff00dc));
}

// The giga head: a carved stone face filling the block.
inline void paintGigaHead(Tile& t) {
    t.mottle(rgb(0x8a8478), 0.15f, 4);
    const Rgba dark = rgb(0x4a463e);
    t.rect(4, 7, 28, 10, rgb(0x6a655a));
    t.rect(4, 10, 28, 11, dark);
    t.rect(7, 12, 13, 15, dark);
    t.rect(19, 12, 25, 15, dark);
    t.rect(9, 12, 11, 14, rgb(0xf2e8c8));
    t.rect(21, 12, 23, 14, rgb(0xf2e8c8));
    t.polygon({{16, 11}, {19, 21}, {13, 21}}, rgb(0x9e978a));
    t.line(13, 21, 19, 21, 1.2f, dark);
    t.rect(10, 24, 22, 26, dark);
    t.rect(11, 26, 21, 27, rgb(0x6a655a));
    t.rect(0, 0, 32, 3, rgb(0x5a554c));
    raisedEdges(t, 0.15f);
}

// Far far far block: deep space with a distant galaxy.
inline void paintDeepSpace(Tile& t) {
    t.fill(rgb(0x06081a));
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            const float n = tileFbm(x, y, 4, t.seed);
            // Noise up to 0.45 leaves the base colour unchanged; 0.65 mixes in half of the violet.
            t.put(x, y, mix(rgb(0x06081a), rgb(0x2a1a5a), std::fmax(0.0f, n - 0.45f) * 2.5f));
        }
    }
    t.speckle(rgb(0xffffff), 0.03f, 1);
    t.speckle(rgb(0xa8c0ff), 0.02f, 2);
    t.paint(
        [](float x, float y) {
            // The factors 0.8 and 0.6 form a unit vector (0.64 + 0.36 = 1), so the galaxy is
            // tilted without being stretched.
            const float u = (x - 19) * 0.8f + (y - 13) * 0.6f;
            const float v = -(x - 19) * 0.6f + (y - 13) * 0.8f;
            return Tile::sq(u / 7.0f) + Tile::sq(v / 2.5f) <= 1.0f;
        },
        rgb(0xb8a0ff, 160));
    t.disc(19, 13, 1.6f, rgb(0xfff4d8));
    t.disc(8, 24, 2.5f, rgb(0x3a7ad8));
    t.disc(7.5f, 23.5f, 1.0f, rgb(0x9ad0ff));
}

// The windmill against a blue sky.
inline void paintWindmill(Tile& t) {
    for (int y = 0; y < Tile::SIZE; ++y) {
        t.rect(0, y, 32, y + 1, mix(rgb(0x5aa0e8), rgb(0xc8e4ff), y / 31.0f));
    }
    t.rect(0, 27, 32, 32, rgb(0x4f9a3a));
    t.polygon({{13, 28}, {19, 28}, {18, 13}, {14, 13}}, rgb(0xe8e0cc));
    t.polygon({{13, 13}, {19, 13}, {16, 9}}, rgb(0xa03a2a));
    t.rect(15, 23, 17, 28, rgb(0x6a4a2a));
    for (int k = 0; k < 4; ++k) {
        const float a = 0.4f + k * 1.5708f;
        const float ca = std::cos(a), sa = std::sin(a);
        // (ca, sa) runs along the spar and (-sa, ca) across it. The last two corners lie on the
        // spar itself, so the sail hangs on one side and widens from 1.5 at the hub to 2.5 at the
        // tip.
        t.polygon({{16 + ca * 2 - sa * 1.5f, 12 + sa * 2 + ca * 1.5f},
                   {16 + ca * 12 - sa * 2.5f, 12 + sa * 12 + ca * 2.5f},
                   {16 + ca * 12, 12 + sa * 12},
                   {16 + ca * 2, 12 + sa * 2}},
                  rgb(0xf4f0e4));
        t.line(16, 12, 16 + ca * 12, 12 + sa * 12, 0.8f, rgb(0x6a4a2a));
    }
    t.disc(16, 12, 1.4f, rgb(0x3a2a1a));
}

// Olmar: a polished olive-wood panel inlaid with a brass ring.
inline void paintOlmar(Tile& t) {
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            // Shrinking y to 0.4 stretches the rings lengthwise, and the noise bends them by
            // shifting the phase. Undisturbed, they repeat about every 4.8 pixels along the top
            // row.
            const float ring =
                std::sin(std::hypot(x - 8.0f, y * 0.4f) * 1.3f + tileNoise(x, y, 4, t.seed) * 4.0f);
            t.put(x, y, scale(rgb(0x7a6a3a), 0.85f + ring * 0.12f));
        }
    }
    t.ring(16, 16, 6.5f, 8.5f, rgb(0xd8b04a));
    t.ring(16, 16, 7.2f, 7.8f, rgb(0xfff0a0));
    t.disc(16, 16, 2.5f, rgb(0xd8b04a));
    raisedEdges(t, 0.2f);
}
