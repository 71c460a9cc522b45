/*
 * Draws single objects from overlapping shapes and leaves the rest of the cell as it came, with no
 * background fill. Order carries the picture: hidden parts such as flames, slats and legs go down
 * first, then the bodies that cover their ends, then highlights. Outlines that the ready-made
 * shapes can't give are passed to the tile's paint as a test on a point, which tells whether it
 * belongs to the shape.
 */
#pragma once

#include <cmath>

#include "DrawPatterns.h"

// The props drawn as crosses: shapes on a transparent cell. Single-threaded tool.

// Eucledacium: a golden triangle with a bevelled rim.
inline void paintTriangle(Tile& t) {
    t.polygon({{16, 3}, {30, 29}, {2, 29}}, rgb(0xb08a2a));
    t.polygon({{16, 7}, {26.5f, 27}, {5.5f, 27}}, rgb(0xf0c84a));
    // Covers only the left half of the inner triangle, splitting it along x = 16 into a lit and a
    // darker face.
    t.polygon({{16, 7}, {16, 27}, {5.5f, 27}}, rgb(0xffe08a));
    t.disc(16, 20, 2.0f, rgb(0xffffff));
}

// Holdings: two barrels side by side.
inline void paintBarrels(Tile& t) {
    for (float cx : {9.0f, 23.0f}) {
        const float top = cx < 16 ? 6.0f : 10.0f;
        t.paint(
            [=](float x, float y) {
                // Half a sine wave from lid to floor widens the barrel from 6.5 at both ends to
                // 7.5 in the middle, at y = 18.5 for the left barrel.
                const float bulge = 6.5f + 1.0f * std::sin((y - top) / (31 - top) * 3.1416f);
                return y >= top && y < 31 && std::fabs(x - cx) <= bulge;
            },
            rgb(0x8a5a2c));
        // Steps of 3.5 give three stave lines, at -5, -1.5 and +2 from the centre; the next, +5.5,
        // is past the limit.
        for (float x = cx - 5; x <= cx + 5; x += 3.5f) {
            t.line(x, top + 1, x, 30, 0.6f, rgb(0x5e3a1a));
        }
        for (float y : {top + 3, (top + 31) / 2, 28.0f}) {
            t.line(cx - 7, y, cx + 7, y, 1.4f, rgb(0x6a6e74));
        }
        t.ellipse(cx, top + 0.5f, 6.5f, 1.6f, rgb(0xa8743c));
        t.line(cx - 4, top + 9, cx - 4, top + 16, 1.0f, rgb(0xb88450));
    }
}

// A modern fence: two posts, two rails and thin slats.
inline void paintFence(Tile& t) {
    const Rgba steel = rgb(0x3c4248);
    for (float x = 6; x <= 26; x += 4) {
        t.rect(static_cast<int>(x), 8, static_cast<int>(x) + 1, 32, rgb(0x6a727a));
    }
    // The rails cover the slats and run the full width of the cell, so fences in neighbouring
    // cells join up. The posts follow and cover the rails.
    t.rect(0, 10, 32, 13, steel);
    t.rect(0, 24, 32, 27, steel);
    t.rect(0, 10, 32, 11, rgb(0x7a848e));
    t.rect(0, 24, 32, 25, rgb(0x7a848e));
    for (int x : {1, 28}) {
        t.rect(x, 4, x + 3, 32, rgb(0x2a2e33));
        t.rect(x, 4, x + 1, 32, rgb(0x59616a));
    }
}

// Sight Sovereign: a brass telescope on a tripod.
inline void paintScope(Tile& t) {
    const Rgba leg = rgb(0x4a3a2a);
    t.line(16, 17, 7, 31, 1.6f, leg);
    t.line(16, 17, 25, 31, 1.6f, leg);
    t.line(16, 17, 16, 31, 1.6f, leg);
    t.line(5, 20, 27, 8, 5.0f, rgb(0xb8862a));
    t.line(22, 10.5f, 28, 7, 6.5f, rgb(0xd8a83a));
    // Follows the same axis as the tube but much thinner, leaving a gleam along its middle.
    t.line(5, 20, 27, 8, 1.2f, rgb(0xf0d080));
    t.disc(4.5f, 20.5f, 2.0f, rgb(0x2a2a2a));
    t.disc(16, 14, 2.0f, rgb(0x6a5030));
}

// Conscrictor: iron bars in a frame.
inline void paintIronBars(Tile& t) {
    const Rgba iron = rgb(0x5a6068);
    t.rect(0, 1, 32, 4, iron);
    t.rect(0, 28, 32, 31, iron);
    t.rect(0, 1, 32, 2, rgb(0x9aa2aa));
    for (int x = 3; x < 32; x += 7) {
        t.rect(x, 4, x + 3, 28, iron);
        t.rect(x, 4, x + 1, 28, rgb(0x9aa2aa));
    }
}

// Moon milk: a bottle with a crescent on its label.
inline void paintMilk(Tile& t) {
    const Rgba glass = rgb(0xf4f6f8);
    t.rect(13, 3, 19, 9, glass);
    t.rect(12, 2, 20, 4, rgb(0x3a6ad8));
    t.paint(
        [](float x, float y) {
            // The shoulder starts at the neck's half width of 3 and reaches 3 + 4 * 1.2 = 7.8 at y
            // = 12, exactly the body's half width, so the outline has no step. Changing one of
            // these numbers means adjusting the others.
            return y >= 8 && y < 31 && std::fabs(x - 16) <= (y < 12 ? 3 + (y - 8) * 1.2f : 7.8f);
        },
        glass);
    t.rect(9, 16, 24, 25, rgb(0x3a6ad8));
    t.disc(16, 20.5f, 3.2f, rgb(0xf8e070));
    // Cuts the moon to a crescent by covering part of it with the label's colour, so the two
    // colours have to stay equal.
    t.disc(17.5f, 19.5f, 2.8f, rgb(0x3a6ad8));
    t.line(11, 12, 11, 29, 1.0f, rgb(0xffffff));
}

// A jetpack: twin tanks on a harness, flames below.
inline void paintJetpack(Tile& t) {
    for (float cx : {11.0f, 21.0f}) {
        t.polygon({{cx - 2.5f, 24}, {cx + 2.5f, 24}, {cx + 1, 31}, {cx - 1, 31}}, rgb(0xff9a2a));
        t.polygon({{cx - 1.2f, 24}, {cx + 1.2f, 24}, {cx, 29}}, rgb(0xfff0a0));
        t.rect(static_cast<int>(cx) - 4, 6, static_cast<int>(cx) + 4, 23, rgb(0x8e949c));
        t.ellipse(cx, 6, 4, 2.5f, rgb(0xb8c0c8));
        t.rect(static_cast<int>(cx) - 4, 6, static_cast<int>(cx) - 2, 23, rgb(0xc8d0d8));
        // The nozzle covers rows 22 to 24 and thereby hides both the tank's lower end and the flat
        // top of the flames.
        t.rect(static_cast<int>(cx) - 3, 22, static_cast<int>(cx) + 3, 25, rgb(0x3a3e44));
    }
    // The tanks cover columns 7 to 14 and 17 to 24, so this harness bridges the gap and overlaps
    // each by one column.
    t.rect(14, 9, 18, 20, rgb(0x2a5aa8));
    t.rect(14, 12, 18, 14, rgb(0xf2c218));
}

// Bübác: a glowing ball on a golden stand.
inline void paintCrystalBall(Tile& t) {
    t.polygon({{9, 31}, {23, 31}, {20, 25}, {12, 25}}, rgb(0xb8862a));
    t.rect(9, 29, 23, 31, rgb(0x8a6420));
    t.disc(16, 15, 10.0f, rgb(0x6a2ab8));
    t.disc(16, 15, 7.5f, rgb(0x9a5aff));
    t.disc(17, 16, 4.0f, rgb(0xd8b8ff));
    t.disc(12.5f, 11, 2.2f, rgb(0xffffff, 230));
}

// Critical mass: a nucleus in three tilted orbits.
inline void paintAtom(Tile& t) {
    const Rgba orbit = rgb(0x5ad8ff);
    for (int k = 0; k < 3; ++k) {
        // Steps of 60 degrees suffice for three evenly spread orbits, because an ellipse looks the
        // same after half a turn.
        const float a = k * 1.0472f;
        const float ca = std::cos(a), sa = std::sin(a);
        t.paint(
            [=](float x, float y) {
                const float u = (x - 16) * ca + (y - 16) * sa;
                const float v = -(x - 16) * sa + (y - 16) * ca;
                const float d = Tile::sq(u / 14.0f) + Tile::sq(v / 5.0f);
                // d grows with the square of the distance, so 0.72 corresponds to about 0.85 of
                // the radius. The band is therefore about 2.1 pixels wide at the long ends and
                // under 0.8 at the flat sides.
                return d <= 1.0f && d >= 0.72f;
            },
            orbit);
        t.disc(16 + ca * 14, 16 + sa * 14, 1.8f, rgb(0xffffff));
    }
    t.disc(16, 16, 4.0f, rgb(0xe83a2a));
    t.disc(15, 15, 1.6f, rgb(0xffa080));
}

// The numb digger: a little black dwarf with a pickaxe.
inline void paintBlackDwarf(Tile& t) {
    const Rgba cloth = rgb(0x22222a);
    t.line(22, 8, 25, 28, 1.4f, rgb(0x8a6a40));
    t.paint([](float x, float y) { return Tile::segmentDistance(x, y, 18, 8, 28, 9) <= 1.3f; },
            rgb(0x9aa2aa));
    t.rect(10, 20, 14, 31, cloth);
    t.rect(17, 20, 21, 31, cloth);
    t.ellipse(15.5f, 18, 7, 6.5f, cloth);
    t.disc(15.5f, 10, 4.5f, rgb(0xd8a880));
    t.polygon({{11, 11}, {20, 11}, {15.5f, 20}}, rgb(0xeeeeee));
    t.ellipse(15.5f, 6.5f, 5.5f, 3.0f, cloth);
    t.disc(15.5f, 5, 1.2f, rgb(0xffe060));
    t.put(14, 10, rgb(0x101010));
    t.put(17, 10, rgb(0x101010));
    // The arm ends on the pickaxe's handle, which at y = 14 has reached x = 22.9. Moving the
    // handle means moving this end too.
    t.line(20, 16, 23, 14, 2.0f, cloth);
}

// CompressionMan: a grey figure sitting hunched on the ground, arms round his knees.
inline void paintSittingFigure(Tile& t) {
    const Rgba body = rgb(0x9aa0a8);
    const Rgba shade = rgb(0x6a7078);
    t.line(10, 14, 9, 25, 6.0f, shade);        // back
    t.line(10, 27, 21, 15, 5.5f, body);        // thigh
    t.line(22, 15, 25, 28, 4.5f, body);        // shin
    t.line(24, 29.5f, 29, 29.5f, 3.0f, shade); // foot
    t.ellipse(11, 27.5f, 5, 3.5f, shade);
    // Drawn after the legs so that the arm passes in front of the knee, where thigh and shin meet.
    t.line(11, 15, 21, 17, 3.0f, rgb(0xb8bec6)); // arm
    t.disc(21.5f, 17, 2.0f, rgb(0xb8bec6));
    t.disc(12, 8, 5.0f, body);
    t.disc(10.5f, 6.5f, 1.8f, rgb(0xc8ced6));
    t.put(15, 8, rgb(0x2a2a30));
}

// Gömböc: the self-righting body, glazed like a meatball.
inline void paintGomboc(Tile& t) {
    t.paint(
        [](float x, float y) {
            const float dx = (x - 16) / 12.0f;
            // The upper and lower halves have different heights, but both give 0 at y = 20, so
            // they meet without a step.
            const float dy = (y - 20) / (y < 20 ? 11.0f : 9.0f);
            // The last term makes the body lopsided, bulging to the right: at dy = 0.8 a dx of 0.6
            // gives 0.904 and is inside, while -0.6 gives 1.096 and is outside.
            return dx * dx + dy * dy - 0.25f * dx * dy * dy <= 1.0f;
        },
        rgb(0x7a3e22));
    t.ellipse(16, 17, 8, 5.5f, rgb(0x9a5230));
    for (int i = 0; i < 8; ++i) {
        // For random values from 0 to 1 the spot centres stay inside the body; the tightest
        // corner, (8, 26), gives about 0.96 in the test above.
        t.disc(8 + t.random(i, 1) * 16, 14 + t.random(i, 2) * 12, 0.9f, rgb(0x5a2a16));
    }
    t.ellipse(12, 13, 3.0f, 1.6f, rgb(0xd89a6a));
}
