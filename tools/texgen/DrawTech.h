/*
 * Paints one atlas tile per paint function by layering: a base covers the cell, then shapes go
 * over it from back to front, so the order of calls is the order of depth. Nothing is kept between
 * calls; variation comes from the tile's seed, so the same seed and arguments give the same
 * picture. Whole-pixel rectangles are half-open, while discs, lines and polygons take fractional
 * coordinates and are anti-aliased, with (16, 16) as the centre of the cell. Because mottle and
 * put overwrite instead of blending, a mottled base has to come before any detail.
 */
#pragma once

#include <cmath>

#include "DrawPatterns.h"

// Metal, machines and manufactured blocks of the atlas. Single-threaded tool.

inline void drawRivet(Tile& t, float x, float y, Rgba c) {
    // The light comes from the top left: a dark disc serves as the shadow, the lit face is shifted
    // up and left over it, and one bright pixel is the glint. At (16, 16) the glint lands on pixel
    // (15, 15).
    t.disc(x, y, 1.4f, scale(c, 0.6f));
    t.disc(x - 0.3f, y - 0.3f, 1.0f, c);
    t.put(static_cast<int>(x - 0.6f), static_cast<int>(y - 0.6f), scale(c, 1.35f));
}

// Riveted lattice: a steel plate crossed by diagonal struts.
inline void paintRivetedLattice(Tile& t) {
    t.mottle(rgb(0x6f7780), 0.08f, 4);
    const Rgba strut = rgb(0x9aa4ae);
    wrapped([&](float dx, float dy) {
        t.line(dx, dy, dx + 32, dy + 32, 3.0f, strut);
        t.line(dx + 32, dy, dx, dy + 32, 3.0f, strut);
    });
    t.frame(0, 0, 32, 32, 2, rgb(0x4b525a));
    // 3.5 and 28.5 are mirrored about the centre. With a radius of 1.4 the rivets span 2.1 to 4.9
    // and 27.1 to 29.9, just clear of the 2-pixel frame.
    for (float p : {3.5f, 28.5f}) {
        for (float q : {3.5f, 28.5f}) {
            drawRivet(t, p, q, rgb(0xc8d0d8));
        }
    }
    drawRivet(t, 16, 16, rgb(0xc8d0d8));
}

// The foundation tiles: a dark frame around a coloured panel with circuit traces and the tile's
// own emblem in the middle.
inline void paintFoundation(Tile& t, Rgba colour, int emblem) {
    t.fill(rgb(0x1c2026));
    t.rect(2, 2, 30, 30, scale(colour, 0.55f));
    t.bevel(2, 2, 30, 30, scale(colour, 0.9f), scale(colour, 0.3f));
    const Rgba trace = scale(colour, 1.1f);
    // Traces grow inwards by a pixel per row and end in a bright pad. Row 0 has pads at x = 9 and
    // 22, row 3 at 12 and 19; each pair sums to 31, which keeps the two sides mirrored.
    for (int i = 0; i < 4; ++i) {
        const int y = 6 + i * 6;
        t.rect(4, y, 9 + i, y + 1, trace);
        t.rect(23 - i, y, 28, y + 1, trace);
        t.put(9 + i, y, scale(colour, 1.6f));
        t.put(22 - i, y, scale(colour, 1.6f));
    }
    // Must follow the traces, since it hides the pads of the two middle rows and leaves a dark
    // ground for the emblem. Emblems have to fit inside the ring's inner radius of 6.5.
    t.disc(16, 16, 7.5f, rgb(0x14171c));
    t.ring(16, 16, 6.5f, 7.5f, trace);
    const Rgba ink = scale(colour, 1.5f);
    switch (emblem) {
    case 0: // plain foundation: a square
        t.rect(13, 13, 19, 19, ink);
        break;
    case 1: // hyperautomaton: a gear
        t.ring(16, 16, 1.5f, 3.5f, ink);
        // Eight teeth, 0.785 (an eighth of a turn) apart. They start at radius 3, inside the
        // ring's outer 3.5, so they join it, and their round caps end at 5.7.
        for (int k = 0; k < 8; ++k) {
            const float a = k * 0.785f;
            t.line(16 + std::cos(a) * 3, 16 + std::sin(a) * 3, 16 + std::cos(a) * 5,
                   16 + std::sin(a) * 5, 1.4f, ink);
        }
        break;
    case 2: // deep learning: a small network
        // The three left nodes link to the upper middle node at (16, 13), the three right ones to
        // the lower at (16, 19). Links go first so that the node discs cover their ends.
        for (float a : {12.0f, 20.0f}) {
            for (float b : {12.0f, 16.0f, 20.0f}) {
                t.line(a, b, 16, a < 16 ? 13.0f : 19.0f, 0.6f, scale(ink, 0.7f));
            }
        }
        for (float b : {12.0f, 16.0f, 20.0f}) {
            t.disc(12, b, 1.2f, ink);
            t.disc(20, b, 1.2f, ink);
        }
        t.disc(16, 13, 1.2f, ink);
        t.disc(16, 19, 1.2f, ink);
        break;
    case 3: // zero trust: a padlock
        t.ring(16, 14, 1.8f, 3.0f, ink);
        // The body starts at y = 15 and swallows the lower part of the ring, leaving only an arch
        // as the shackle.
        t.rect(12, 15, 21, 21, ink);
        t.rect(16, 17, 17, 19, rgb(0x14171c));
        break;
    case 4: // devops: the endless loop
        t.ring(13, 16, 1.4f, 2.8f, ink);
        t.ring(19, 16, 1.4f, 2.8f, ink);
        break;
    case 5: // green tech: a leaf
        drawLeaf(t, 12, 20, -0.8f, 10, 5, ink);
        t.line(12, 20, 18, 14, 0.7f, scale(colour, 0.5f));
        break;
    default: // big data: a database drum
        // The ellipses share the body's centre of 16.5 and half width of 4.5, so they round off
        // its flat ends. The lighter lid is drawn over the body to stay visible.
        t.rect(12, 12, 21, 20, ink);
        t.ellipse(16.5f, 12, 4.5f, 1.6f, scale(ink, 1.2f));
        t.ellipse(16.5f, 20, 4.5f, 1.6f, ink);
        t.line(12, 15, 21, 15, 0.6f, rgb(0x14171c));
        t.line(12, 17.5f, 21, 17.5f, 0.6f, rgb(0x14171c));
        break;
    }
}

// Crystals breaking out of dark rock.
inline void paintCrystal(Tile& t) {
    t.mottle(rgb(0x3a3446), 0.2f, 4);
    struct Shard {
        // x is the middle of the base and y its bottom edge; w is half the width and h the full
        // height, measured upwards.
        float x, y, w, h;
        Rgba c;
    };
    // Later shards stand in front of earlier ones. The second spans x = 12 to 22, with its
    // shoulders at y = 14.6 and its tip at y = 8.
    const Shard shards[] = {{8, 28, 4, 16, rgb(0x7fe8ff)},
                            {17, 30, 5, 22, rgb(0xc07bff)},
                            {25, 27, 3.5f, 13, rgb(0x7fe8ff)},
                            {4, 12, 3, 9, rgb(0xc07bff)},
                            {24, 10, 3, 8, rgb(0x9ff4ff)}};
    for (const Shard& s : shards) {
        t.polygon({{s.x - s.w, s.y},
                   {s.x - s.w, s.y - s.h * 0.7f},
                   {s.x, s.y - s.h},
                   {s.x + s.w, s.y - s.h * 0.7f},
                   {s.x + s.w, s.y}},
                  s.c);
        // Repaints the right half in a darker shade, which turns the flat outline into two facets
        // meeting at the tip.
        t.polygon({{s.x, s.y}, {s.x, s.y - s.h}, {s.x + s.w, s.y - s.h * 0.7f}, {s.x + s.w, s.y}},
                  scale(s.c, 0.7f));
        t.line(s.x - s.w * 0.5f, s.y - 1, s.x - s.w * 0.5f, s.y - s.h * 0.6f, 0.7f,
               rgb(0xffffff, 200));
    }
}

// A glass pane in a frame, with two glints.
inline void paintGlass(Tile& t, Rgba pane, Rgba frameColour, bool sparkles) {
    // x + y runs from 0 to 62, so the shade slides from the full pane colour at the top left to
    // the darker one at the bottom right. put stores the alpha too, instead of compositing the
    // pane over earlier content.
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            t.put(x, y, mix(pane, scale(pane, 0.8f), (x + y) / 62.0f));
        }
    }
    t.frame(0, 0, 32, 32, 2, frameColour);
    t.frame(2, 2, 30, 30, 1, scale(frameColour, 0.7f));
    t.line(7, 14, 14, 7, 1.5f, rgb(0xffffff, 210));
    t.line(9, 18, 18, 9, 1.0f, rgb(0xffffff, 150));
    t.line(20, 26, 26, 20, 1.0f, rgb(0xffffff, 140));
    if (sparkles) {
        // Separate salts are needed for x and y; with one salt both would be equal and the
        // sparkles would line up on the diagonal. Centres stay within 6 to 26, so the arms of 2
        // pixels keep off the frame.
        for (int i = 0; i < 5; ++i) {
            const float x = 6 + t.random(i, 1) * 20;
            const float y = 6 + t.random(i, 2) * 20;
            t.line(x - 2, y, x + 2, y, 0.8f, rgb(0xfff6ff));
            t.line(x, y - 2, x, y + 2, 0.8f, rgb(0xfff6ff));
        }
    }
}

// A hull plate with panel seams.
inline void drawHullPlate(Tile& t, Rgba base) {
    // Overwrites the whole cell, so callers draw their details after it. The dark 1-pixel outline
    // makes a 2-pixel seam where two such plates meet.
    t.mottle(base, 0.07f, 4);
    t.frame(0, 0, 32, 32, 1, scale(base, 0.55f));
    t.bevel(1, 1, 31, 31, scale(base, 1.25f), scale(base, 0.75f));
}

// Both wide dark strokes come before the narrow light ones, so neither light stroke is cut at the
// crossing. The widths of 4 and 1.5 leave a dark rim of 1.25 on each side, and the orange hub
// covers the middle.
inline void paintDecentralizer(Tile& t) {
    drawHullPlate(t, rgb(0x55708c));
    t.line(5, 5, 27, 27, 4.0f, rgb(0x2f4054));
    t.line(27, 5, 5, 27, 4.0f, rgb(0x2f4054));
    t.line(5, 5, 27, 27, 1.5f, rgb(0x8fb3d8));
    t.line(27, 5, 5, 27, 1.5f, rgb(0x8fb3d8));
    t.disc(16, 16, 3.5f, rgb(0xff8a2a));
    t.disc(15.3f, 15.3f, 1.3f, rgb(0xffd6a0));
}

// A square frustum seen from above: the small top face joined to the plate's corners.
inline void paintFrustum(Tile& t) {
    drawHullPlate(t, rgb(0x7e848c));
    // The sides are shaded for light from the top left: top brightest, then left, right and
    // bottom. Starting at 2 keeps the plate's seam and bevel visible around them.
    t.polygon({{2, 2}, {30, 2}, {22, 10}, {10, 10}}, rgb(0xa2a8b0));
    t.polygon({{30, 2}, {30, 30}, {22, 22}, {22, 10}}, rgb(0x656a72));
    t.polygon({{2, 30}, {30, 30}, {22, 22}, {10, 22}}, rgb(0x55595f));
    t.polygon({{2, 2}, {10, 10}, {10, 22}, {2, 30}}, rgb(0x8e949c));
    t.rect(10, 10, 22, 22, rgb(0xb4bac2));
    t.bevel(10, 10, 22, 22, rgb(0xd8dee6), rgb(0x7e848c));
}

// A red valve wheel on an acid-stained panel.
inline void paintValve(Tile& t) {
    t.mottle(rgb(0x6c8a3a), 0.2f, 4);
    t.speckle(rgb(0xb8f04a), 0.05f, 3);
    t.frame(0, 0, 32, 32, 2, rgb(0x3f5222));
    t.disc(16, 16, 4.0f, rgb(0x5a5f62));
    const Rgba red = rgb(0xc8282a);
    t.ring(16, 16, 8.5f, 11.0f, red);
    // The spokes form an X, from an eighth of a turn in quarter-turn steps. They end at 9.5,
    // inside the rim's band of 8.5 to 11, so they join it; the highlight ring follows so that they
    // don't interrupt it.
    for (int k = 0; k < 4; ++k) {
        const float a = 0.785f + k * 1.5708f;
        t.line(16, 16, 16 + std::cos(a) * 9.5f, 16 + std::sin(a) * 9.5f, 2.0f, red);
    }
    t.ring(16, 16, 9.3f, 10.0f, rgb(0xf06a5a));
    t.disc(16, 16, 2.2f, rgb(0x9a1c1e));
}

// An ammunition crate: olive boards with a row of cartridges.
inline void paintCornucopia(Tile& t) {
    drawBricks(t, {.rows = 4,
                   .columns = 1,
                   .brick = rgb(0x5f6b34),
                   .mortar = rgb(0x343b1c),
                   .variation = 0.08f,
                   .stagger = 0.0f});
    t.frame(0, 0, 32, 32, 2, rgb(0x3d4520));
    // The cartridges stand 4.5 apart, at x = 7, 11.5, 16, 20.5 and 25. A case is three whole
    // pixels wide, so x is truncated: the first fills columns 6 to 8, with column 6 repainted as
    // its lit edge.
    for (int i = 0; i < 5; ++i) {
        const float x = 7 + i * 4.5f;
        t.rect(static_cast<int>(x) - 1, 13, static_cast<int>(x) + 2, 24, rgb(0xc89a3a));
        t.ellipse(x + 0.5f, 12.5f, 1.5f, 2.5f, rgb(0xb87040));
        t.rect(static_cast<int>(x) - 1, 13, static_cast<int>(x), 24, rgb(0xe8c060));
    }
}

// Corrugated cardboard.
inline void paintCardboard(Tile& t) {
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            // The wave repeats every 4 pixels with factors of about 0.93, 1.0, 0.93 and 0.86.
            // Since 4 divides 32, the ribs run on into a neighbouring tile.
            const float wave = 0.93f + 0.07f * std::sin(x * 6.2831853f / 4.0f);
            const float n = noise01(x, y, t.seed) - 0.5f;
            t.put(x, y, scale(rgb(0xb8915c), wave + n * 0.08f));
        }
    }
    t.rect(0, 20, 32, 22, rgb(0x8a6a40));
}

// A taped package with a label.
inline void paintPackage(Tile& t) {
    t.mottle(rgb(0xc49a5c), 0.07f, 4);
    t.rect(13, 0, 19, 32, rgb(0xd9c08a));
    t.rect(13, 0, 14, 32, rgb(0xa8834a));
    t.rect(18, 0, 19, 32, rgb(0xa8834a));
    t.rect(21, 20, 29, 27, rgb(0xf2efe6));
    t.rect(22, 22, 28, 23, rgb(0x555555));
    t.rect(22, 24, 26, 25, rgb(0x555555));
    raisedEdges(t, 0.2f);
}

// A beige terminal whose green screen shows a few lines of text.
inline void paintComputer(Tile& t) {
    t.mottle(rgb(0xcfc6b0), 0.05f, 4);
    t.rect(3, 3, 29, 23, rgb(0x3a3a36));
    t.rect(5, 5, 27, 21, rgb(0x0c2410));
    for (int line = 0; line < 4; ++line) {
        // The length is 6 plus up to 14, so a line starting at x = 7 can't pass the screen's right
        // edge at 27.
        const int len = 6 + static_cast<int>(t.random(line, 1) * 14);
        t.rect(7, 7 + line * 3, 7 + len, 8 + line * 3, rgb(0x4cff6a));
    }
    // The cursor sits at y = 19, where a fifth line of text would start at the same 3-pixel
    // spacing.
    t.rect(7, 19, 9, 20, rgb(0xb8ffc4));
    t.rect(5, 5, 27, 6, rgb(0x1e4a24));
    t.rect(4, 25, 20, 28, rgb(0x8e8674));
    t.disc(25, 26.5f, 1.5f, rgb(0x40e060));
    raisedEdges(t, 0.15f);
}

// Camouflage blobs in four greens and browns.
inline void paintCamouflage(Tile& t) {
    const Rgba colours[] = {rgb(0x3d4a26), rgb(0x5f6b34), rgb(0x6e5a3a), rgb(0x272b1c)};
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            const float n = tileFbm(x, y, 4, t.seed);
            // Upper bounds are exclusive: 0.55 picks band 2, and 0.6 already falls into band 3.
            // The grain below uses another seed so that it doesn't follow the blobs.
            const int band = n < 0.42f ? 0 : n < 0.52f ? 1 : n < 0.6f ? 2 : 3;
            t.put(x, y, scale(colours[band], 1.0f + (noise01(x, y, t.seed + 1) - 0.5f) * 0.1f));
        }
    }
}

// A facility floor plate behind a hazard-striped border.
inline void paintDoomsdayTile(Tile& t) {
    t.mottle(rgb(0x5a6068), 0.08f, 4);
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            // The border is 5 pixels wide and leaves 5 to 26 free, exactly the area bevelled
            // below. Stripes are lines of equal x + y, 4 pixels per colour; their period of 8
            // divides 32, so they continue across adjacent tiles.
            const bool border = x < 5 || x > 26 || y < 5 || y > 26;
            if (border) {
                t.put(x, y, ((x + y) / 4) % 2 == 0 ? rgb(0xf2c218) : rgb(0x1e1e1e));
            }
        }
    }
    t.bevel(5, 5, 27, 27, rgb(0x8a9098), rgb(0x353a40));
    t.disc(16, 16, 5.0f, rgb(0x2a2d31));
    t.disc(16, 16, 3.5f, rgb(0xd02020));
    t.disc(15, 15, 1.2f, rgb(0xff8080));
}

// A heap of scrap: plates and pipes in rust and steel.
inline void paintScrap(Tile& t) {
    t.mottle(rgb(0x4a3a30), 0.2f, 4);
    const Rgba metals[] = {rgb(0x8a5a32), rgb(0x7d848c), rgb(0xa0683a), rgb(0x5e646c)};
    for (int i = 0; i < 14; ++i) {
        // One salt per property keeps position, slant, length and width independent of each other.
        const float x = t.random(i, 1) * 32;
        const float y = t.random(i, 2) * 32;
        const float a = t.random(i, 3) * 3.14f;
        const float len = 5 + t.random(i, 4) * 8;
        const Rgba c = metals[i % 4];
        wrapped([&](float dx, float dy) {
            // random depends only on the seed, i and the salt, so the width is the same each time
            // the lambda runs for one piece, and its copies match.
            t.line(x + dx, y + dy, x + dx + std::cos(a) * len, y + dy + std::sin(a) * len,
                   2.0f + t.random(i, 5) * 2.0f, c);
        });
    }
    t.speckle(rgb(0xc88a4a), 0.03f, 6);
}

// A tyre: tread blocks around a steel hub with a cog.
inline void paintTire(Tile& t) {
    t.fill(rgb(0x1e1e20));
    for (int y = 0; y < Tile::SIZE; ++y) {
        for (int x = 0; x < Tile::SIZE; ++x) {
            if (((x / 4) + (y / 4)) % 2 == 0) {
                t.put(x, y, rgb(0x2c2c30));
            }
        }
    }
    t.disc(16, 16, 13.0f, rgb(0x141416));
    t.disc(16, 16, 8.0f, rgb(0x8e949c));
    // The teeth start at radius 6, within the steel disc of radius 8, and reach 10 with their
    // caps, still inside the dark sidewall of radius 13.
    for (int k = 0; k < 8; ++k) {
        const float a = k * 0.785f;
        t.line(16 + std::cos(a) * 6, 16 + std::sin(a) * 6, 16 + std::cos(a) * 9,
               16 + std::sin(a) * 9, 2.0f, rgb(0x8e949c));
    }
    t.disc(16, 16, 4.0f, rgb(0x5a5f66));
    t.disc(16, 16, 1.5f, rgb(0x1e1e20));
}

// A rocket climbing through a starry sky.
inline void paintRocketIcon(Tile& t) {
    t.fill(rgb(0x101838));
    t.speckle(rgb(0xe8ecff), 0.025f, 1);
    // An eighth of a turn anticlockwise on screen, as y points down. The nose at u = 12 lands near
    // (24.5, 7.5), the flame's tip at u = -12 near (7.5, 24.5).
    const float ca = std::cos(-0.785f), sa = std::sin(-0.785f);
    auto at = [&](float u, float v) { // rocket frame: u along the body, v across
        return std::pair<float, float>{16 + u * ca - v * sa, 16 + u * sa + v * ca};
    };
    t.polygon({at(-12, 0), at(-8, -4), at(-8, 4)}, rgb(0xffb02a));
    t.polygon({at(-11, 0), at(-8, -2), at(-8, 2)}, rgb(0xfff0a0));
    t.polygon({at(-8, -3.5f), at(-3, -7), at(-1, -3.5f)}, rgb(0xd0282a));
    t.polygon({at(-8, 3.5f), at(-3, 7), at(-1, 3.5f)}, rgb(0xd0282a));
    // Drawn after flame and fins to cover their roots. The nose is then repainted in red over the
    // same outline, so its edges match.
    t.polygon({at(-8, -3.5f), at(6, -3.5f), at(12, 0), at(6, 3.5f), at(-8, 3.5f)}, rgb(0xeef0f4));
    t.polygon({at(6, -3.5f), at(12, 0), at(6, 3.5f)}, rgb(0xd0282a));
    const auto [wx, wy] = at(2, 0);
    t.disc(wx, wy, 2.2f, rgb(0x3a8ad8));
    // Offset in tile coordinates, not along the rocket, so the glint stays at the top left of the
    // window.
    t.disc(wx - 0.6f, wy - 0.6f, 0.8f, rgb(0xc8e8ff));
}

// A chip on a green circuit board.
inline void paintChip(Tile& t) {
    t.mottle(rgb(0x1f6a3a), 0.1f, 4);
    const Rgba copper = rgb(0xd8a84a);
    for (int i = 0; i < 4; ++i) {
        t.rect(0, 4 + i * 8, 32, 5 + i * 8, scale(copper, 0.7f));
    }
    t.rect(8, 8, 24, 24, rgb(0x202226));
    // p takes 10, 14, 18 and 22. Each pin is 2 wide and 3 long and ends exactly at the chip's
    // edge, at 8 or 24.
    for (int i = 0; i < 4; ++i) {
        const int p = 10 + i * 4;
        t.rect(p, 5, p + 2, 8, copper);
        t.rect(p, 24, p + 2, 27, copper);
        t.rect(5, p, 8, p + 2, copper);
        t.rect(24, p, 27, p + 2, copper);
    }
    t.bevel(8, 8, 24, 24, rgb(0x3a3d44), rgb(0x0e0f12));
    t.disc(11, 11, 1.0f, rgb(0x6a6e78));
    t.rect(13, 15, 21, 17, rgb(0x3a3d44));
}

// A holocron modulator: a glowing diamond in concentric frames.
inline void paintHolocron(Tile& t) {
    t.fill(rgb(0x0e1422));
    // The frames start at 2, 6 and 10 and brighten inwards from 0.5 to 1.0. The diamond spans 9 to
    // 23, so its points overlap the innermost frame and it has to be drawn later.
    for (int i = 0; i < 3; ++i) {
        t.frame(2 + i * 4, 2 + i * 4, 30 - i * 4, 30 - i * 4, 1,
                scale(rgb(0x2a6cff), 0.5f + i * 0.25f));
    }
    t.polygon({{16, 9}, {23, 16}, {16, 23}, {9, 16}}, rgb(0x3aa0ff));
    t.polygon({{16, 12}, {20, 16}, {16, 20}, {12, 16}}, rgb(0xaee4ff));
    t.disc(16, 16, 1.5f, rgb(0xffffff));
    // 3 and 28 mirror each other, so each pass adds one mark on a vertical side and one on a
    // horizontal side, in the gap between the outer two frames.
    for (int k : {3, 28}) {
        t.rect(k, 15, k + 1, 17, rgb(0x7fd0ff));
        t.rect(15, k, 17, k + 1, rgb(0x7fd0ff));
    }
}

// A summoner's sigil: a golden star in a circle on dark red stone.
inline void paintSigil(Tile& t) {
    t.mottle(rgb(0x5a1a1e), 0.15f, 4);
    const Rgba gold = rgb(0xe8c04a);
    t.ring(16, 16, 11.0f, 12.5f, gold);
    // Points are a fifth of a turn apart, starting at the top. Each stroke skips one point (2.5133
    // is two fifths of a turn), which gives a star; joining neighbours would give a pentagon. The
    // tips touch the ring's inner edge at radius 11.
    for (int k = 0; k < 5; ++k) {
        const float a0 = -1.5708f + k * 1.2566f;
        const float a1 = a0 + 2.5133f;
        t.line(16 + std::cos(a0) * 11, 16 + std::sin(a0) * 11, 16 + std::cos(a1) * 11,
               16 + std::sin(a1) * 11, 1.2f, gold);
    }
    t.disc(16, 16, 2.0f, rgb(0xff6a3a));
    raisedEdges(t, 0.2f);
}
