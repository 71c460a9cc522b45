/*
 * Paints one tile per function, laying a ground of bricks, mottling or per-pixel noise and then
 * adding frames, carvings and highlights. Later calls cover earlier ones, so their order is part
 * of the picture. Many kinds are mainly a BrickStyle handed to drawBricks, and fields left out of
 * it keep the style's defaults. Fixed coordinates assume a tile of 32 pixels, with y growing
 * downwards.
 */
#pragma once

#include <cmath>

#include "DrawPatterns.h"

// Stone, bricks and carved blocks of the atlas. Single-threaded tool.

inline void paintMasonry(Tile& t) {
    drawBricks(t, {.rows = 2,
                   .columns = 2,
                   .brick = rgb(0x8c8c88),
                   .mortar = rgb(0x55554f),
                   .mortarWidth = 2,
                   .variation = 0.08f,
                   .grain = 0.18f});
    t.speckle(rgb(0x6e6e69), 0.05f, 1);
}

// Cracks drawn as a short random walk from (x, y).
inline void drawCrack(Tile& t, float x, float y, std::uint32_t salt, Rgba c) {
    // 6.283 is a full turn in radians, so the first heading can point anywhere. The walk uses both
    // salt and salt + 1; cracks on one tile need salts at least two apart to draw on separate
    // values.
    float a = t.random(0, salt) * 6.283f;
    // Four steps of 3.5 pixels keep the end within 14 pixels of the start.
    for (int s = 0; s < 4; ++s) {
        const float nx = x + std::cos(a) * 3.5f;
        const float ny = y + std::sin(a) * 3.5f;
        t.line(x, y, nx, ny, 1.0f, c);
        x = nx;
        y = ny;
        // Each turn is relative to the last heading, so the crack bends instead of jumping about:
        // a draw of 0.75 turns it by 0.5 radian.
        a += (t.random(s, salt + 1) - 0.5f) * 2.0f;
    }
}

// Also the base for paintDementedAshlar, which copies it and changes the brick colour, stagger and
// variation; a new mortar or grain here shows in both kinds.
inline const BrickStyle ASTRO_ASHLAR{.rows = 2,
                                     .columns = 2,
                                     .brick = rgb(0x3e5fae),
                                     .mortar = rgb(0x1d2d5a),
                                     .mortarWidth = 2,
                                     .variation = 0.1f,
                                     .grain = 0.14f};

inline void paintAstroAshlar(Tile& t) {
    drawBricks(t, ASTRO_ASHLAR);
    t.speckle(rgb(0xa8c4ff), 0.015f, 2);
}

// The demented kind: the same stone, crooked and cracked.
inline void paintDementedAshlar(Tile& t) {
    BrickStyle s = ASTRO_ASHLAR;
    s.brick = rgb(0x4a56a8);
    s.stagger = 0.3f;
    s.variation = 0.2f;
    drawBricks(t, s);
    drawCrack(t, 6, 5, 40, rgb(0x1a2250));
    drawCrack(t, 22, 20, 50, rgb(0x1a2250));
}

// A chiselled blue panel with a carved face; the demented one is cracked and grins askew.
inline void paintHappyAshlar(Tile& t, bool demented) {
    t.mottle(demented ? rgb(0x4a56a8) : rgb(0x3e5fae), 0.12f, 4);
    t.frame(0, 0, 32, 32, 2, rgb(0x1d2d5a));
    t.bevel(2, 2, 30, 30, rgb(0x7d9ae0), rgb(0x283f80));
    t.frame(5, 5, 27, 27, 1, rgb(0x2a4288));
    const Rgba carve = rgb(0x1d2d5a);
    t.disc(11.5f, 12, 2.0f, carve);
    // The demented right eye sits one pixel higher and is wider than the left.
    t.disc(20.5f, demented ? 11 : 12, demented ? 2.6f : 2.0f, carve);
    t.paint(
        [demented](float x, float y) {
            // The mouth is the part of a ring more than 3 pixels below its centre. The demented
            // centre shifts with x, from about 13.95 at x = 9 to 16.05 at x = 23, so the grin
            // hangs lower on the right.
            const float cy = demented ? 15.0f + (x - 16) * 0.15f : 15.0f;
            const float d = std::hypot(x - 16, y - cy);
            return d >= 5.5f && d <= 7.2f && y > cy + 3.0f;
        },
        carve);
    if (demented) {
        drawCrack(t, 26, 4, 60, carve);
    }
}

// A hexahedron in relief: a cube seen corner-on, its three faces shaded.
inline void paintHexahedron(Tile& t, bool imbued) {
    t.mottle(rgb(0xb8ab92), 0.1f, 4);
    t.frame(0, 0, 32, 32, 1, rgb(0x7a6f5c));
    const float cx = 16, cy = 16, r = 11;
    // 0.866 is the cosine of 30 degrees, so all six outer corners lie 11 pixels from the centre: h
    // is about 9.5 and the outline spans x from 6.5 to 25.5.
    const float h = r * 0.866f;
    const std::pair<float, float> top{cx, cy - r}, upRight{cx + h, cy - r / 2},
        downRight{cx + h, cy + r / 2}, bottom{cx, cy + r}, downLeft{cx - h, cy + r / 2},
        upLeft{cx - h, cy - r / 2}, mid{cx, cy};
    // The faces share the corner mid and darken from top to left to right, as if lit from the
    // upper left.
    t.polygon({top, upRight, mid, upLeft}, rgb(0xe4d8bf));
    t.polygon({upLeft, mid, bottom, downLeft}, rgb(0xa39478));
    t.polygon({mid, upRight, downRight, bottom}, rgb(0x857860));
    if (imbued) {
        const Rgba glow = rgb(0x55f0ff);
        t.line(top.first, top.second, upRight.first, upRight.second, 1.0f, glow);
        t.line(upRight.first, upRight.second, downRight.first, downRight.second, 1.0f, glow);
        t.line(downRight.first, downRight.second, bottom.first, bottom.second, 1.0f, glow);
        t.line(bottom.first, bottom.second, downLeft.first, downLeft.second, 1.0f, glow);
        t.line(downLeft.first, downLeft.second, upLeft.first, upLeft.second, 1.0f, glow);
        t.line(upLeft.first, upLeft.second, top.first, top.second, 1.0f, glow);
        // These dimmer lines do not follow the borders between the shaded faces. They run to the
        // other three corners, where the hidden back edges of the cube would appear.
        t.line(mid.first, mid.second, top.first, top.second + 0.0f, 0.8f, scale(glow, 0.8f));
        t.line(mid.first, mid.second, downLeft.first, downLeft.second, 0.8f, scale(glow, 0.8f));
        t.line(mid.first, mid.second, downRight.first, downRight.second, 0.8f, scale(glow, 0.8f));
        t.disc(mid.first, mid.second, 1.6f, rgb(0xffffff));
    }
}

inline void paintMantle(Tile& t) {
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            const float n = tileFbm(x, y, 4, t.seed);
            // Hard thresholds turn the smooth noise into patches of three brightnesses. The finer
            // grain uses another seed and shifts each by at most 0.075, too little to blur the
            // steps.
            const float v = n > 0.58f ? 0.75f : (n < 0.4f ? 0.28f : 0.48f);
            t.put(x, y, scale(rgb(0x6a6a70), v + (noise01(x, y, t.seed + 1) - 0.5f) * 0.15f));
        }
    }
}

inline void paintRedBrick(Tile& t) {
    drawBricks(t, {.rows = 4,
                   .columns = 2,
                   .brick = rgb(0xa0452f),
                   .mortar = rgb(0xc9bba8),
                   .variation = 0.14f,
                   .grain = 0.16f,
                   .stagger = 0.4f});
}

inline void paintReservoir(Tile& t) {
    drawBricks(t, {.rows = 4,
                   .columns = 4,
                   .brick = rgb(0x3f8f5c),
                   .mortar = rgb(0x1f4a33),
                   .variation = 0.1f,
                   .grain = 0.1f,
                   .stagger = 0.0f});
    // Four bricks across 32 pixels make a grid of 8, and with no stagger each glint falls at the
    // same place in its brick, one pixel in from the upper left. Changing the rows, columns or
    // stagger above means changing this loop.
    for (int y = 1; y < Tile::SIZE; y += 8) {
        for (int x = 1; x < Tile::SIZE; x += 8) {
            t.blend(x, y, rgb(0xb8f0d0), 0.8f);
        }
    }
}

// White laboratory tiles with grey grout.
inline void paintLabTile(Tile& t) {
    drawBricks(t, {.rows = 4,
                   .columns = 4,
                   .brick = rgb(0xe9ecee),
                   .mortar = rgb(0xa4abb0),
                   .variation = 0.03f,
                   .grain = 0.05f,
                   .stagger = 0.0f});
}

// A chiselled white panel around a glowing lamp.
inline void paintFreshLight(Tile& t) {
    t.mottle(rgb(0xe6e9ea), 0.05f, 4);
    t.frame(0, 0, 32, 32, 2, rgb(0xa4abb0));
    t.bevel(2, 2, 30, 30, rgb(0xffffff), rgb(0xb9c0c4));
    // The discs go from widest to narrowest; in reverse order the wide ones would hide the lamp.
    t.disc(16, 16, 9.0f, rgb(0xb9c0c4));
    t.disc(16, 16, 7.5f, rgb(0xfff2b0));
    t.disc(16, 16, 5.0f, rgb(0xfffbe0));
    t.disc(14, 14, 1.8f, rgb(0xffffff));
}

inline void paintBrenvik(Tile& t) {
    drawBricks(t, {.rows = 8,
                   .columns = 2,
                   .brick = rgb(0xb8743a),
                   .mortar = rgb(0x5c3a20),
                   .variation = 0.15f,
                   .grain = 0.12f,
                   .stagger = 0.25f});
}

// The hex-coded bricks: their names spell their colour.
inline void paintCodedBrick(Tile& t, Rgba brick, Rgba mortar) {
    drawBricks(t, {.rows = 4,
                   .columns = 2,
                   .brick = brick,
                   .mortar = mortar,
                   .variation = 0.06f,
                   .grain = 0.08f});
}

// Four coloured panes in a brick frame.
inline void paintMicroslop(Tile& t) {
    t.mottle(rgb(0x8a8a8a), 0.1f, 4);
    const Rgba panes[] = {rgb(0xf25022), rgb(0x7fba00), rgb(0x00a4ef), rgb(0xffb900)};
    for (int i = 0; i < 4; ++i) {
        // A step of 13 is a pane of 11 and a gap of 2. The panes start at 4 and 17 and end at 28,
        // which leaves 4 pixels on every side; pane 2 lands at x = 4, y = 17.
        const int x = 4 + (i % 2) * 13;
        const int y = 4 + (i / 2) * 13;
        t.rect(x, y, x + 11, y + 11, panes[i]);
        // scale() clamps, so a channel already at 255 stays there in the lighter edge.
        t.bevel(x, y, x + 11, y + 11, scale(panes[i], 1.3f), scale(panes[i], 0.7f));
    }
    raisedEdges(t);
}

// Hard steel bricks, riveted at the corners.
inline void paintMacrohard(Tile& t) {
    drawBricks(t, {.rows = 2,
                   .columns = 2,
                   .brick = rgb(0x7a8590),
                   .mortar = rgb(0x2c3136),
                   .mortarWidth = 2,
                   .variation = 0.05f,
                   .grain = 0.08f});
    // Bricks are 16 pixels wide and high, so these positions lie 3 pixels in from each side of a
    // brick.
    for (int y : {3, 12, 19, 28}) {
        for (int x : {3, 12, 19, 28}) {
            // The lower course shifts its rivets by half a brick and wraps at the tile's edge: x =
            // 28 becomes 36 % 32 = 4.
            const int sx = (y < 16) ? x : (x + 8) % 32;
            t.disc(sx + 0.5f, y + 0.5f, 1.3f, rgb(0xc4ccd4));
            t.put(sx + 1, y + 1, rgb(0x3a4048));
        }
    }
}

// Bricks carved with the two sigmas.
inline void paintSigmaBrick(Tile& t) {
    drawBricks(t, {.rows = 2,
                   .columns = 2,
                   .brick = rgb(0x7d6e99),
                   .mortar = rgb(0x3b3250),
                   .mortarWidth = 2,
                   .variation = 0.06f});
    const Rgba ink = rgb(0xe9e0ff);
    drawGlyph(t, {"#####", "#....", ".#...", "..#..", ".#...", "#....", "#####"}, 5, 4, 1, ink);
    drawGlyph(t, {".....", "..###", ".#.#.", "#..#.", "#..#.", ".##.."}, 22, 20, 1, ink);
    t.line(10, 22, 17, 10, 1.0f, rgb(0xc9b8f0));
}

inline void paintCrust(Tile& t) {
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            const float n = tileFbm(x, y, 4, t.seed);
            Rgba c = scale(rgb(0x3b2f2a), 0.7f + n * 0.6f);
            // Only noise close to 0.5 glows, which traces a contour of the smooth field as thin
            // winding veins. A larger tolerance widens them. With n = 0.51 a pixel glows; with n =
            // 0.6 it is rock at brightness 1.06.
            if (std::fabs(n - 0.5f) < 0.025f) {
                c = mix(rgb(0xff7a1a), rgb(0xffd04a), noise01(x, y, t.seed + 2));
            }
            t.put(x, y, c);
        }
    }
}

// Overlapping carp scales, row by row.
inline void paintScales(Tile& t) {
    t.fill(rgb(0x9c4e14));
    // Starting at -1 and running to 4 places scales across the borders, so no edge is left bare.
    // Lower rows are drawn later and overlap the ones above.
    for (int row = -1; row < 5; ++row) {
        for (int col = -1; col < 5; ++col) {
            // The test is against 0 because -1 % 2 is -1 in C++; comparing with 1 would leave row
            // -1 unshifted.
            const float cx = col * 8.0f + (row % 2 != 0 ? 4.0f : 0.0f);
            const float cy = row * 8.0f;
            t.disc(cx, cy + 3, 5.6f, rgb(0x7a3a0c));
            t.disc(cx, cy + 2.5f, 4.8f, rgb(0xe8902c));
            t.disc(cx - 1, cy + 1.5f, 1.8f, rgb(0xffc870));
        }
    }
}

// Red meat with a spiral of fat.
inline void paintTornadoMeat(Tile& t) {
    t.mottle(rgb(0xa8333a), 0.18f, 4);
    t.paint(
        [](float x, float y) {
            const float d = std::hypot(x - 16, y - 16);
            const float a = std::atan2(y - 16, x - 16);
            // Subtracting the angle winds the rings into a spiral, with 1.8 pixels of fat in every
            // 6. The 100 keeps the dividend positive, since fmod keeps its sign and a negative
            // result would always count as fat. At angle 0 the fat covers distances 2 to 3.8 and 8
            // to 9.8.
            const float arm = std::fmod(d - a * 1.3f + 100.0f, 6.0f);
            return d < 14.0f && arm < 1.8f;
        },
        rgb(0xf2d6cc));
    t.disc(16, 16, 1.5f, rgb(0xf2d6cc));
    raisedEdges(t, 0.15f);
}

// Diagonal candy stripes with a shine.
inline void paintCandy(Tile& t) {
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            // The stripes repeat every 16 steps of x + y, which divides 32, so they line up across
            // neighbouring tiles. At (5, 6), 11 / 8 = 1 gives pink.
            const int band = ((x + y) / 8) % 2;
            Rgba c = band != 0 ? rgb(0xff6fb5) : rgb(0xfff0f6);
            // Darkens the first diagonal of each stripe, which draws a thin line between the
            // colours.
            if ((x + y) % 8 == 0) {
                c = scale(c, 0.85f);
            }
            t.put(x, y, c);
        }
    }
    t.line(5, 9, 9, 5, 1.6f, rgb(0xffffff, 200));
    raisedEdges(t, 0.1f);
}
